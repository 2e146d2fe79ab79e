#include "platform/exceptions.h"

Exception::Exception(const QString& message) : fMessage(message), fUtf8(message.toUtf8()) {}
