#pragma once

#include "legacy/zvdatatext.h"

// A fixed text, or the value of a bound field or counter.
class TZVText : public TZVShadowDataText {
public:
    explicit TZVText(TZVCustomLab& aOwner, TZVMadeBy aMadeBy = TZVMadeBy::User);
    TZVEle ElementType() const override { return TZVEle::deText; }
    // On the surface an empty string shows (and becomes) "-".
    QString DisplayText(TZVDrawType aDrawType, TZVFillType aFill) override;
    void LoadFromStream(TBinaryReader& aReader) override;
};

// A value between a fixed prefix and suffix.
class TZVAddText : public TZVShadowDataText {
public:
    explicit TZVAddText(TZVCustomLab& aOwner, TZVMadeBy aMadeBy = TZVMadeBy::User);
    TZVEle ElementType() const override { return TZVEle::deAddText; }

    // Properties
    void SetBefore(const QString& aValue);
    const QString& After() const { return fAfter; }
    void SetAfter(const QString& aValue);

    void NormalizePoints() override {}
    QString FixedText() const override { return Before() + fAfter; }
    QString DisplayText(TZVDrawType aDrawType, TZVFillType aFill) override;

    // Records
    void SaveToStream(TBinaryWriter& aWriter) const override;
    void LoadFromStream(TBinaryReader& aReader) override;

private:
    QString fAfter = QStringLiteral("Post");
};

// The answer to a question asked at print time.
class TZVAskText : public TZVShadowDataText {
public:
    explicit TZVAskText(TZVCustomLab& aOwner, TZVMadeBy aMadeBy = TZVMadeBy::User);
    TZVEle ElementType() const override { return TZVEle::deAskText; }

    // Properties
    const QString& Question() const { return fQuestion; }
    void SetQuestion(const QString& aValue);
    const QString& Answer() const { return fAnswer; }
    void SetAnswer(const QString& aValue);  // no undo, no repaint

    // "." stands for an empty answer.
    QString DisplayText(TZVDrawType aDrawType, TZVFillType aFill) override;

    // Records
    void SaveToStream(TBinaryWriter& aWriter) const override;
    void LoadFromStream(TBinaryReader& aReader) override;

private:
    QString fQuestion = QStringLiteral("Question");
    QString fAnswer = QStringLiteral("Answer");
};

// A value chosen from a named value list before printing.
class TZVListText : public TZVShadowDataText {
public:
    explicit TZVListText(TZVCustomLab& aOwner, TZVMadeBy aMadeBy = TZVMadeBy::User);
    TZVEle ElementType() const override { return TZVEle::deListText; }

    // Properties
    const QByteArray& NameList() const { return fNameList; }
    void SetNameList(const QByteArray& aValue);
    const QString& ValueList() const { return fValueList; }
    void SetValueList(const QString& aValue);  // no undo, no repaint

    // "-" stands for an empty value.
    QString DisplayText(TZVDrawType aDrawType, TZVFillType aFill) override;

    // Records
    void SaveToStream(TBinaryWriter& aWriter) const override;
    void LoadFromStream(TBinaryReader& aReader) override;

private:
    QByteArray fNameList;
    QString fValueList;
};
