#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

// Edits one JSON object held as text: shown indented, reformatted on demand,
// loaded from a file, refused on OK unless it is an object, and handed back
// compact.
class TFJsonData : public QDialog {
public:
    explicit TFJsonData(QWidget* aParent = nullptr);

    // Shows aJson indented when it is a JSON object; otherwise the memo stays empty.
    void IniDialog(const QString& aJson);
    // The memo's object written compactly; empty when the memo is empty or holds no object.
    QString Json() const;
    // Shows the text only: the memo is read-only and nothing is loaded.
    void SetReadOnly();

private:
    QPlainTextEdit* MemJson;
    QPushButton* butLoad;
    QPushButton* butFormat;
    QPushButton* btnOkBtn;
    QPushButton* btnCancel;

    void btnOkBtnClick();
    void butFormatClick();
    void butLoadClick();
};

// A text that parses to a JSON object (not an array, not a plain value).
bool IsValidJsonText(const QString& aText);
// The object of aText indented, one member a line; raises when it is no object.
QString FormatJsonText(const QString& aText);
// The object of aText on one line; raises when it is no object.
QString CompactJsonText(const QString& aText);
