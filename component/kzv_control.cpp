/*
 * Puts texts on the controls of a form, finding each control by object name and choosing the
 * setter by the control's class. KZVCaptions first turns table rows into captions through KZVText,
 * which looks up the message and adds the text around it; KZVSetCaptions then applies them in
 * order.
 */
#include "component/kzv_control.h"

#include "core/kzv_msg.h"
#include "platform/exceptions.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QSet>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// The tab widget that shows aPage as a page, else null.
QTabWidget* TabOf(QWidget& aPage) {
    // Qt keeps the pages of a tab widget in an inner stacked widget, so the tab widget is the
    // page's grandparent.
    auto* stack = qobject_cast<QStackedWidget*>(aPage.parentWidget());
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    return tabs && tabs->indexOf(&aPage) >= 0 ? tabs : nullptr;
}

}  // namespace

void KZVSetCaptions(QWidget& aForm, const std::vector<TKZVControlCaption>& aCaptions) {
    // These two remember, for one call, which lists were emptied and the next free column of each
    // tree.
    QSet<QComboBox*> refilled;
    QHash<QTreeWidget*, int> headings;
    for (const TKZVControlCaption& caption : aCaptions) {
        const QString name = QLatin1String(caption.Control);
        if (name.isEmpty()) {
            aForm.setWindowTitle(caption.Text);
            continue;
        }
        // An action is not a widget, so the widget search below would miss it.
        if (auto* action = aForm.findChild<QAction*>(name)) {
            action->setText(caption.Text);
            continue;
        }
        QWidget* control = aForm.findChild<QWidget*>(name);
        // Asked before the class tests, since a page may itself be a label or group box whose
        // caption belongs on the tab.
        if (QTabWidget* tabs = control ? TabOf(*control) : nullptr) {
            tabs->setTabText(tabs->indexOf(control), caption.Text);
        } else if (auto* list = qobject_cast<QComboBox*>(control)) {
            // Clearing and refilling change the current index, which must not reach the form's
            // handlers as a user's choice.
            const QSignalBlocker quiet(list);
            if (!refilled.contains(list)) {
                list->clear();
                refilled.insert(list);
            }
            list->addItem(caption.Text);
        } else if (auto* tree = qobject_cast<QTreeWidget*>(control)) {
            // A new entry starts at 0, so three captions naming one tree go to columns 0, 1 and 2.
            const int column = headings[tree]++;
            if (tree->columnCount() <= column) tree->setColumnCount(column + 1);
            tree->headerItem()->setText(column, caption.Text);
        } else if (auto* label = qobject_cast<QLabel*>(control)) {
            label->setText(caption.Text);
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            button->setText(caption.Text);
        } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
            group->setTitle(caption.Text);
        } else {
            // A name that was not found is null here, as every cast above fails on it. Captions
            // earlier in the list have already been applied.
            throw Exception(
                QStringLiteral("%1 has no control %2 to show \"%3\"").arg(aForm.objectName(), name, caption.Text));
        }
    }
}

QString KZVText(const TKZVControlText& aText) {
    const QString key = QString::fromUtf8(aText.Key);
    QString text;
    switch (aText.Kind) {
        case TKZVTextKind::Prop: text = TKZVMsg::GetPropValue(key); break;
        case TKZVTextKind::Dialogs: text = TKZVMsg::GetDialogsValue(key); break;
        case TKZVTextKind::List: text = TKZVMsg::GetListValue(key); break;
        case TKZVTextKind::Fixed: text = key; break;
    }
    return QString::fromUtf8(aText.Before) + text + QString::fromUtf8(aText.After);
}

std::vector<TKZVControlCaption> KZVCaptions(std::span<const TKZVControlText> aRows) {
    std::vector<TKZVControlCaption> captions;
    captions.reserve(aRows.size());
    for (const TKZVControlText& row : aRows) captions.push_back({row.Control, KZVText(row)});
    return captions;
}
