/*
 * Creates forms through the registry, checks the user's group rights and prepares the list
 * dataset. It then either runs the form modally or, for a non-modal opening with tabbed forms on,
 * keeps it in openForms_ under the class name without its first letter. A kept form leaves the
 * hash and the tab bar when it is destroyed, through a handler that first checks the hash still
 * holds that same form, so a newer form of the same name stays. The tab bar is made on first use
 * and placed in a bottom toolbar when a main window was set.
 */
#include "FormLauncher.h"

#include "AccessRights.h"
#include "FilterConditions.h"
#include "FormContext.h"
#include "FormRegistry.h"
#include "FormTabBar.h"
#include "GenericListFunctions.h"
#include "LoginServices.h"
#include "MessageService.h"
#include "OpenDialogForm.h"
#include "SchemaMaintenance.h"
#include "SqlError.h"
#include "StdForm.h"
#include "StdRecordSide.h"
#include "TDDSet.h"
#include "TFSDM.h"
#include "TFStdAdo.h"

#include <QMainWindow>
#include <QToolBar>
#include <cstdlib>

namespace {

// The refusal of a list form: the special text of the settings when one is set.
QString ListRefusalText(const QString& group, const QString& caption, const QString& specialText) {
    if (!specialText.isEmpty())
        return specialText;
    // For group "G" and caption "Cari", the text reads "G Kodlu Grup veya Kullanıcının Cari
    // Formunu Açma Yetkisi Yok".
    return group + QStringLiteral(" Kodlu Grup veya Kullanıcının ") + caption +
           QStringLiteral(" Formunu Açma Yetkisi Yok");
}

} // namespace

FormLauncher::FormLauncher(FormContext& context, const FormRegistry& registry, QObject* parent)
    : QObject(parent), context_(context), registry_(registry) {}

FormLauncher::~FormLauncher() {
    // The hash is copied because each deletion fires destroyed, whose handler removes the form
    // from openForms_ during the loop.
    const auto forms = openForms_;
    for (TFormML* form : forms)
        delete form;
    // A tab bar placed in the main window's toolbar belongs to that toolbar; only a tab bar
    // without a parent is deleted here.
    if (tabBar_ && !tabBar_->parent())
        delete tabBar_.data();
}

bool FormLauncher::TabbedForms() const {
    return context_.sdm.TabbedForms;
}

TFormML* FormLauncher::OpenForm(const QString& formName) const {
    return openForms_.value(formName);
}

int FormLauncher::OpenListForm(const QString& className, int mode, bool modal, const QString& filter) {
    const QString name = className.mid(1);
    // Only a non-modal opening with tabbed forms on keeps the form. Every other opening first
    // deletes any kept form of the same name.
    const bool keepOpen = !modal && TabbedForms();
    if (keepOpen) {
        EnsureFormTabs();
        if (TFormML* open = OpenForm(name)) {
            // A form already open is only brought forward; mode and filter are not applied again.
            BringToFront(*open);
            return 0;
        }
    } else {
        FreeOpenForm(name);
    }
    std::unique_ptr<TFormML> form = registry_.Create(className, context_);
    form->setObjectName(name);
    auto* standard = qobject_cast<StdForm*>(form.get());
    // std::abs puts mode -1 into the form's state as 1, the same as a found record.
    if (standard)
        standard->State().OpenMode = std::abs(mode);
    if (!MayOpenListForm(*form, mode)) {
        Refuse(*form);
        return 0;
    }
    // Cleared before each opening, so a key left by an earlier form does not carry over.
    context_.sdm.SelectedRecordKey.clear();
    QString savedFilter;
    if (standard) {
        // This is the filter before PrepareDataSet joins the caller's into it. RunModal restores
        // it after a modal run, while a kept form keeps the joined filter.
        savedFilter = standard->tDBG().eFilter;
        PrepareDataSet(*standard, mode, filter);
    } else {
        context_.login.rights().RecordFormName(form->windowTitle());
    }
    if (!keepOpen)
        return RunModal(*form, standard, savedFilter);
    KeepOpen(std::move(form));
    return 0;
}

bool FormLauncher::MayOpenListForm(TFormML& form, int mode) {
    if (!context_.sdm.SecurityActive)
        return true;
    AccessRights& rights = context_.login.rights();
    const QString& group = context_.sdm.CurrentUser.group;
    const QString caption = form.windowTitle();
    if (!qobject_cast<StdForm*>(&form))
        return rights.HasRefreshRight(group, caption);
    // List mode needs the list right, and the record modes need the refresh or the select right. A
    // form that is not standard always needs the refresh right.
    if (mode == 0)
        return rights.HasListRight(group, caption);
    return rights.HasRefreshRight(group, caption) || rights.HasSelectRight(group, caption);
}

void FormLauncher::Refuse(TFormML& form) {
    // Rights that could not be read are the reason, not the group.
    if (const std::optional<QString>& failure = context_.login.rights().ReadFailure()) {
        context_.Messages().ShowError(*failure);
        return;
    }
    context_.Messages().ShowMessageDialog(
        ListRefusalText(context_.sdm.CurrentUser.group, form.windowTitle(), context_.sdm.NoRightMessage));
}

// The list dataset opened on the page the form starts on: empty with a new row, on the row the
// filter finds (a new one when it finds none), or filtered for the list.
void FormLauncher::PrepareDataSet(StdForm& form, int mode, const QString& filter) {
    TDDSet& dataSet = form.tDBG();
    if (mode == -1) {
        // The condition "1=0" opens the dataset with no rows, ready for the new row that Insert
        // adds.
        dataSet.eFilter = QStringLiteral("1=0");
        dataSet.Close();
        dataSet.SetCommandText(QString());
        dataSet.Open();
        dataSet.Insert();
    } else if (mode == 1) {
        dataSet.eFilter = FilterConditions::Join(dataSet.eFilter, filter);
        dataSet.Close();
        dataSet.SetCommandText(QString());
        try {
            dataSet.Open();
        } catch (const SqlError&) {
            // A table that lacks columns of the form's fields gets them, and opens then.
            context_.sdm.Schema().RepairTable(dataSet);
        }
        // Whether the open succeeded or was repaired, an empty result gets a new row and a found
        // row is put into edit.
        if (dataSet.IsEmpty()) {
            context_.Messages().ShowWarning(
                QStringLiteral("Aradığınız kayıt olmadığından yeni kayıt açılacaktır!"));
            dataSet.Insert();
        } else {
            dataSet.Edit();
        }
    } else if (!filter.isEmpty()) {
        // The dataset is closed, not reopened, with the filter joined in.
        dataSet.Close();
        dataSet.eFilter = FilterConditions::Join(dataSet.eFilter, filter);
    }
}

int FormLauncher::RunModal(TFormML& form, StdForm* standard, const QString& savedFilter) {
    const int result = form.exec();
    if (standard)
        standard->tDBG().eFilter = savedFilter;
    return result;
}

// A form without a modal loop lives until the user closes it; its button on the bar goes with it.
void FormLauncher::KeepOpen(std::unique_ptr<TFormML> owned) {
    TFormML* form = owned.release();
    const QString name = form->objectName();
    // The form deletes itself when closed, and finished also schedules its deletion, so either
    // ending reaches destroyed.
    form->setAttribute(Qt::WA_DeleteOnClose);
    openForms_.insert(name, form);
    const auto forget = [this, name, form] {
        // A later form of the same name may already be in the hash; then this form's destruction
        // leaves both that entry and its tab alone.
        if (openForms_.value(name) != form)
            return;
        openForms_.remove(name);
        RemoveFormTab(name);
    };
    connect(form, &QObject::destroyed, this, forget);
    connect(form, &QDialog::finished, form, &QObject::deleteLater);
    form->show();
    if (FormTabBar* bar = EnsureFormTabs())
        bar->ShowForm(name, form->windowTitle());
}

void FormLauncher::BringToFront(TFormML& form) {
    if (form.isMinimized())
        form.showNormal();
    else
        form.show();
    form.raise();
    form.activateWindow();
    if (tabBar_)
        tabBar_->ShowForm(form.objectName(), form.windowTitle());
}

void FormLauncher::FreeOpenForm(const QString& formName) {
    // take gives nullptr when no form has that name, and deleting nullptr does nothing; the tab is
    // removed either way.
    TFormML* form = openForms_.take(formName);
    RemoveFormTab(formName);
    delete form;
}

FormTabBar* FormLauncher::TabBar() const {
    return tabBar_;
}

FormTabBar* FormLauncher::EnsureFormTabs() {
    if (tabBar_)
        return tabBar_;
    // Made without a parent. Adding it to the toolbar reparents it; otherwise the destructor
    // deletes it, and the QPointer clears itself if something else deletes it.
    tabBar_ = new FormTabBar;
    if (mainWindow_) {
        auto* holder = new QToolBar(mainWindow_);
        holder->setObjectName(QStringLiteral("PCFormsBar"));
        holder->setMovable(false);
        holder->setFloatable(false);
        holder->addWidget(tabBar_);
        mainWindow_->addToolBar(Qt::BottomToolBarArea, holder);
    }
    connect(tabBar_, &FormTabBar::formChosen, this, [this](const QString& name) {
        // A tab whose form is gone is removed instead of showing nothing.
        if (TFormML* form = OpenForm(name))
            BringToFront(*form);
        else
            RemoveFormTab(name);
    });
    return tabBar_;
}

void FormLauncher::RemoveFormTab(const QString& formName) {
    if (tabBar_)
        tabBar_->RemoveForm(formName);
}

int FormLauncher::OpenSelectionForm(const QString& className, const QString& filter) {
    // Selection forms always run modally and are never put in openForms_.
    std::unique_ptr<TFormML> form = registry_.Create(className, context_);
    auto* standard = qobject_cast<StdForm*>(form.get());
    if (standard) {
        standard->State().SelectRequested = true;
        standard->State().OpenMode = 0;
    }
    if (context_.sdm.SecurityActive) {
        AccessRights& rights = context_.login.rights();
        const QString& group = context_.sdm.CurrentUser.group;
        // A standard form needs the list right to pick from; any other form needs the refresh
        // right.
        const bool allowed = standard ? rights.HasListRight(group, form->windowTitle())
                                      : rights.HasRefreshRight(group, form->windowTitle());
        if (!allowed) {
            if (const std::optional<QString>& failure = rights.ReadFailure())
                context_.Messages().ShowError(*failure);
            else
                context_.Messages().ShowMessageDialog(
                    DialogRefusalText(group, form->windowTitle(), context_.sdm.NoRightMessage));
            return 0;
        }
    }
    // With no filter, the always-true " 1=1 " is joined, so the join always gets a condition.
    const QString condition = filter.isEmpty() ? QStringLiteral(" 1=1 ") : filter;
    if (standard)
        standard->tDBG().eFilter = FilterConditions::Join(standard->tDBG().eFilter, condition);
    else
        context_.login.rights().RecordFormName(form->windowTitle());
    context_.sdm.SelectedRecordKey.clear();
    const int result = form->exec();
    // A standard form that set RecordSelected reports RecordChosen, whatever its exec result.
    return standard && standard->State().RecordSelected ? RecordChosen : result;
}

// The list of any table (or of a SELECT) in a standard form with the automatic record page
// and the function menu of its definition file.
int FormLauncher::OpenGenericList(const QString& text, const QString& filter) {
    auto form = std::make_unique<TFStdAdo>(context_);
    TDDSet& dataSet = form->tDBG();
    dataSet.eFilter = filter;
    // Upper-casing lets "select " match too. Any text that contains "SELECT " is run as a query,
    // and the form is named after the table that TableNameFind gives.
    if (text.toUpper().contains(QStringLiteral("SELECT "))) {
        dataSet.SetCommandText(text);
        dataSet.eNotClrCT = true;
        form->setObjectName(QLatin1Char('F') + dataSet.TableNameFind());
    } else {
        dataSet.eTableName = text;
        form->setObjectName(QLatin1Char('F') + text);
    }
    form->SetCaption(text + QStringLiteral(" Listesi"));
    form->RecordSide().SetAutomaticRecordPage(true);
    GenericListFunctions::AddTo(*form);
    return form->exec();
}

// A form made at start-up, kept hidden until it is opened (a modal opening replaces it).
void FormLauncher::CreateForm(const QString& className) {
    std::unique_ptr<TFormML> form = registry_.Create(className, context_);
    const QString name = className.mid(1);
    form->setObjectName(name);
    // Any kept form of the same name is deleted first, so the hash holds one form per name.
    FreeOpenForm(name);
    TFormML* kept = form.release();
    // The form is kept without a tab and is not shown. OpenListForm later finds it and brings it
    // to the front, or deletes it for a modal opening.
    openForms_.insert(name, kept);
    connect(kept, &QObject::destroyed, this, [this, name, kept] {
        if (openForms_.value(name) == kept)
            openForms_.remove(name);
    });
}
