/*
 * Keeps one tab per open form, with the form's name as tab data and its caption as text. ShowForm
 * and RemoveForm change the tabs under a signal blocker, so only a change made outside them emits
 * formChosen.
 */
#include "FormTabBar.h"

namespace {
constexpr int BarHeight = 25;
}

FormTabBar::FormTabBar(QWidget* parent) : QTabBar(parent) {
    setObjectName(QStringLiteral("PCForms"));
    setFixedHeight(BarHeight);
    setExpanding(false);
    setDrawBase(false);
    setShape(QTabBar::RoundedSouth);
    connect(this, &QTabBar::currentChanged, this, [this](int index) {
        // Index -1 means no tab is current, so no form is asked for.
        if (index >= 0)
            emit formChosen(FormNameAt(index));
    });
}

int FormTabBar::IndexOf(const QString& formName) const {
    for (int i = 0; i < count(); ++i)
        if (FormNameAt(i) == formName)
            return i;
    return -1;
}

QString FormTabBar::FormNameAt(int index) const {
    return tabData(index).toString();
}

void FormTabBar::ShowForm(const QString& formName, const QString& caption) {
    int index = IndexOf(formName);
    // A tab that already exists keeps its first caption; the caption passed in is then not
    // applied.
    if (index < 0) {
        const QSignalBlocker quiet(this); // the form is being shown already
        index = addTab(caption);
        setTabData(index, formName);
    }
    const QSignalBlocker quiet(this);
    setCurrentIndex(index);
}

void FormTabBar::RemoveForm(const QString& formName) {
    const int index = IndexOf(formName);
    if (index >= 0) {
        const QSignalBlocker quiet(this);
        removeTab(index);
    }
}
