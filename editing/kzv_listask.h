#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TKZAskField;
class TKZVData;

// Edits the questions of a data binding: adds and deletes questions, and
// writes the shown question's text and answer type at once. Ins adds a
// question.
class TfListAsk : public QDialog {
public:
    explicit TfListAsk(QWidget* aParent = nullptr);

    void Ini(TKZVData& aData);

private:
    QComboBox* cbListAsk;
    QPushButton* butAdd;
    QPushButton* butDelete;
    QLabel* labQuestion;
    QPlainTextEdit* memQuest;
    QLabel* labType;
    QComboBox* cbType;

    void LoadTexts();
    void ShowQuestion();
    void ClearQuestion();
    // The question shown; null when none.
    TKZAskField* Shown() const;
    void butAddClick();
    void butDeleteClick();
    void cbListAskChange();
    void cbTypeChange();
    void memQuestChange();

    TKZVData* fData = nullptr;
    int fIdx = -1;  // the question shown, from 0; -1 none, -2 just after a deletion
    bool fIntro = false;
};
