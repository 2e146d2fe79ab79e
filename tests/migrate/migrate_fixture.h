#pragma once

#include "component/kzv_vcl.h"
#include "legacy/zvlab.h"
#include "migrate/umigrate_run.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// A program folder with a legacy folder "old/" and an empty "new/".
struct TRunFolders {
    QTemporaryDir Dir;
    QString Old = Dir.filePath(QStringLiteral("old")) + u'/';
    QString New = Dir.filePath(QStringLiteral("new")) + u'/';
    TRunFolders() {
        QDir(Dir.path()).mkdir(QStringLiteral("old"));
        QDir(Dir.path()).mkdir(QStringLiteral("new"));
    }
    TMigrateSettings Settings() const {
        TMigrateSettings settings;
        settings.FolderPrev = Old;
        settings.Folder30 = New;
        return settings;
    }
};

// Legacy labels saved by the legacy library itself, converted, and the
// binary output loaded back into a fresh label.
struct TElementRun : TRunFolders {
    TZVLab Legacy;
    TKZorvek Label;
    TKZorvek Loaded;
    QString App = Dir.path() + u'/';  // the program's folder, where "symbols.lyp" lies
    TMigration Migration{Legacy, Label, App};
    QStringList Log;
    TMigrateSummary Summary;

    void Write(const QString& aName, TZVUnits aUnits, const std::function<void(TZVLab&)>& aBuild) {
        TZVLab lab;
        lab.SetUnits(aUnits);
        aBuild(lab);
        lab.SaveToFile(Old + aName);
    }
    void Go(const QStringList& aFiles) {
        Summary = Migration.Run(Settings(), aFiles, [this](const QString& aLine) { Log.append(aLine); });
    }
    // Converts one file and loads its binary output.
    void Convert(TZVUnits aUnits, const std::function<void(TZVLab&)>& aBuild) {
        Write(QStringLiteral("a.eti"), aUnits, aBuild);
        Go({QStringLiteral("a.eti")});
        ASSERT_EQ(Summary.Failed, 0) << Log.join(u'\n').toStdString();
        Loaded.LoadFromFile(New + QStringLiteral("a_3_0.eti"));
    }
    TKZVBaseItem* Item(int32_t aIndex = 1) const { return Loaded.GetItem(aIndex); }
};

// The items whose renderer classes the component has so far.
inline bool ComponentMakes(TKZVBaseItem* (*aAdd)(TKZorvek&, float, float)) {
    TKZorvek label;
    try {
        return aAdd(label, 0, 0) != nullptr;
    } catch (const std::exception&) {
        return false;
    }
}

template <typename T>
T* Placed(TZVLab& aLab, float x1, float y1, float x2, float y2) {
    auto element = std::make_unique<T>(aLab);
    element->SetX1(x1);
    element->SetY1(y1);
    element->SetX2(x2);
    element->SetY2(y2);
    return static_cast<T*>(&aLab.AddElement(std::move(element), false));
}
