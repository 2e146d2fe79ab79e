#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// Base of every error the library raises: carries a text the caller can show.
class Exception : public std::exception {
public:
    explicit Exception(const QString& message);

    const QString& Message() const noexcept { return fMessage; }
    const char* what() const noexcept override { return fUtf8.constData(); }

private:
    QString fMessage;
    QByteArray fUtf8;
};

// A binary stream that is short, damaged or holds an implausible length or count.
class EReadError : public Exception {
    using Exception::Exception;
};

// A text that is not a number (or date) of the requested kind.
class EConvertError : public Exception {
    using Exception::Exception;
};

// A value outside the range an operation accepts.
class ERangeError : public Exception {
    using Exception::Exception;
};

// A stale or out-of-range index given to a container accessor.
class EArgumentOutOfRangeException : public Exception {
    using Exception::Exception;
};

// A text that is not JSON, or a JSON value of the wrong kind.
class EJsonException : public Exception {
    using Exception::Exception;
};

// A file that could not be opened, read, written or copied.
class EInOutError : public Exception {
    using Exception::Exception;
};
