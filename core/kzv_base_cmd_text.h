#pragma once

#include "core/kzv_base_cmd.h"

#include <QString>

// Texts: 1 the font name, 2 the text of a text item, 3 the caption of a level item.
class TKZVTxtCmd : public TKZVCmd {
public:
    static constexpr int32_t kKind = 10;
    TKZVTxtCmd(TKZVBaseItem& aReceiver, uint16_t aIndex);
    static void AddCommand(TKZVBaseItem& aReceiver, uint16_t aIndex);
    const QString& Value() const { return fValue; }
    void Execute() override;

private:
    QString fValue;
};
