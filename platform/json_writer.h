#pragma once

#include "platform/json.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TJsonWriter;

// An object or array opened by the writer; it closes when the scope ends
// (unless an exception is leaving it: the text is then abandoned anyway).
class [[nodiscard]] TJsonScope {
public:
    TJsonScope(const TJsonScope&) = delete;
    TJsonScope& operator=(const TJsonScope&) = delete;
    ~TJsonScope() noexcept(false);

private:
    friend class TJsonWriter;
    explicit TJsonScope(TJsonWriter& aWriter);
    TJsonWriter& fWriter;
    int fExceptions;
};

// Writes JSON text as it goes, with no value tree: members are written in
// call order, once each, into the innermost open object or array. The text
// is laid out as KZVJson::Dump lays out the same value, and numbers follow
// the rules of KZVJson::PutFloat and KZVJson::PutSingle.
class TJsonWriter {
public:
    explicit TJsonWriter(int aIndent = 2);  // indent < 0 writes one line

    // Members of the open object.
    void Put(std::string_view aKey, const QString& aValue);
    void Put(std::string_view aKey, const char* aValue);
    void Put(std::string_view aKey, bool aValue);
    void Put(std::string_view aKey, int aValue);
    void Put(std::string_view aKey, int64_t aValue);
    void PutFloat(std::string_view aKey, double aValue);
    void PutSingle(std::string_view aKey, float aValue);
    TJsonScope Obj(std::string_view aKey);
    TJsonScope Arr(std::string_view aKey);

    // Elements of the open array, or the document itself when nothing is open.
    TJsonScope Obj();
    TJsonScope Arr();
    void AddValue(const TJson& aValue);

    // The text so far: the whole document once every scope has closed.
    const std::string& Text() const { return fText; }
    QByteArray Data() const;

private:
    friend class TJsonScope;
    void Key(std::string_view aKey);
    void Element();
    void Separate();
    void Break();
    TJsonScope Open(char aBracket);
    void Close();
    void Value(const TJson& aValue);
    void String(std::string_view aUtf8);
    void Integer(int64_t aValue);
    void Float(double aValue);

    struct TLevel {
        explicit TLevel(bool aObject) : Object(aObject) {}
        bool Object;
        bool Empty = true;
        // The test builds' check of repeated keys: a streaming writer cannot replace a member.
        std::vector<std::string> Keys;
    };
    std::string fText;
    std::vector<TLevel> fLevels;
    int fIndent;
};
