/*
 * Builds the record page from three parts. The first is a panel that holds either the descendant's
 * editors or a scroll area of label and editor pairs laid out automatically. The second is the
 * record-detail grid with its totals line, and the third is a bar of record buttons.
 * SetRecordDetail replaces the grid's model, and LookupColumnHandler asks OpensOnEntry whether to
 * drop a lookup list down. RFOlustur builds the automatic editors, each bound to its list field,
 * only when the panel has no other child widgets.
 */
#include "RecordPage.h"

#include "DesignGrid.h"
#include "EllipsisCellDelegate.h"
#include "FieldEditorBinding.h"
#include "ListGridModel.h"
#include "LookupColumnHandler.h"
#include "LookupComboBinding.h"
#include "LookupComboBox.h"
#include "MessageService.h"
#include "PageButton.h"
#include "RecordPageLayout.h"
#include "TDDSet.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// These set the least size of the automatic page; the height grows past 400 to 15 pixels below the
// lowest editor.
constexpr int AutomaticPageWidth = 760;
constexpr int AutomaticPageMinimumHeight = 400;

// A label of the automatic page: a click lets the user rename it until the form closes.
class FieldLabel : public QLabel {
public:
    FieldLabel(const QString& text, MessageService& messages, QWidget* parent)
        : QLabel(text, parent), messages_(messages) {
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setStyleSheet(QStringLiteral("color: maroon; font-weight: bold;"));
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        QString name = text();
        if (messages_.InputBox(messages_.translated(QStringLiteral("Label Adı")),
                               messages_.translated(QStringLiteral("Adını Giriniz")), name))
            setText(name);
    }

private:
    MessageService& messages_;
};

// The editor of one placement, bound to its field.
QWidget* MakeEditor(const RecordPageLayout::Placement& placement, TDDSet& list, MessageService& messages,
                    QWidget* parent) {
    QWidget* editor = nullptr;
    if (placement.editor == RecordPageLayout::EditorKind::LookupCombo) {
        auto* combo = new LookupComboBox(parent);
        // The binding is parented to the combo box, so it lives and dies with the editor.
        new LookupComboBinding(list, placement.fieldName, *combo, messages);
        editor = combo;
    } else if (placement.editor == RecordPageLayout::EditorKind::CheckBox) {
        auto* box = new QCheckBox(parent);
        new FieldEditorBinding(list, placement.fieldName, *box, messages);
        editor = box;
    } else {
        auto* edit = new QLineEdit(parent);
        new FieldEditorBinding(list, placement.fieldName, *edit, messages);
        editor = edit;
    }
    // Names are "ed" plus the upper-case field name, e.g. field kod gives edKOD, matching "lb"
    // plus the name on its label.
    editor->setObjectName(QStringLiteral("ed") + placement.fieldName.toUpper());
    editor->setGeometry(placement.editorRect);
    return editor;
}

} // namespace

// Panel3 stacks SCB and RDBD with stretch 1 each and PAltToplam below them. All three start
// hidden: RFOlustur shows SCB, and SetRecordDetail shows RDBD.
RecordPage::RecordPage(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* panelLayout = new QVBoxLayout(Panel3);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    SCB = new QScrollArea(Panel3);
    SCB->setObjectName(QStringLiteral("SCB"));
    SCB->setFrameShape(QFrame::NoFrame);
    SCB->setVisible(false);
    RDBD = new QTableView(Panel3);
    RDBD->setObjectName(QStringLiteral("RDBD"));
    RDBD->setVisible(false);
    // The delegate is parented to RDBD and serves all of its cells. Its ellipsis clicks are
    // reported as editButtonClicked with the configured field and the clicked row.
    recordDetailDelegate_ = new EllipsisCellDelegate(RDBD);
    RDBD->setItemDelegate(recordDetailDelegate_);
    recordDetailLookups_ = new LookupColumnHandler(
        *RDBD, *recordDetailDelegate_, [this](const QModelIndex& index) { return OpensOnEntry(index); });
    connect(recordDetailDelegate_, &EllipsisCellDelegate::buttonClicked, this,
            [this](const QModelIndex& index) {
                emit editButtonClicked(recordDetailDelegate_->ButtonField(), index.row());
            });
    PAltToplam = new QLabel(Panel3);
    PAltToplam->setObjectName(QStringLiteral("PAltToplam"));
    PAltToplam->setVisible(false);
    panelLayout->addWidget(SCB, 1);
    panelLayout->addWidget(RDBD, 1);
    panelLayout->addWidget(PAltToplam);
    layout->addWidget(Panel3, 1);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("PKayitButonlari"));
    new QHBoxLayout(bar);
    BtnOnceki = AddPageButton(bar, "BtnOnceki", QStringLiteral("Önceki"), QString());
    BtnSonraki = AddPageButton(bar, "BtnSonraki", QStringLiteral("Sonraki"), QString());
    BtnVazgec = AddPageButton(bar, "BtnVazgec", QStringLiteral("&Vazgeç"),
                              QStringLiteral("Kayıttaki değişiliklerin geri alınmasını sağlar"));
    BtnKaydet = AddPageButton(bar, "BtnKaydet", QStringLiteral("&Kaydet"), QStringLiteral("Kaydı kaydeder"));
    BitBtn10 = AddPageButton(bar, "BitBtn10", QStringLiteral("Kaydet ve &Yeni"),
                             QStringLiteral("Kaydı kaydeder ve yeni kayıt ekler"));
    BitBtn22 =
        AddPageButton(bar, "BitBtn22", QStringLiteral("Satır &Sil  "), QStringLiteral("Seçili satırı siler"));
    KYaz = AddPageButton(bar, "KYaz", QStringLiteral("Kaydet ve Ya&zdır"),
                         QStringLiteral("Kaydı kaydeder ve yazdırır"));
    KYaz->setVisible(false); // the record print comes with the report output
    // The delete button appears only with a record-detail grid, and SetRecordDetail toggles it.
    BitBtn22->setVisible(false);
    layout->addWidget(bar);
}

void RecordPage::SetRecordDetail(TDDSet* dataSet) {
    recordDetail_ = dataSet;
    // Each call replaces the model outright: the previous one is deleted and a new ListGridModel,
    // parented to RDBD, is built over the dataset.
    delete recordDetailModel_;
    recordDetailModel_ = dataSet ? new ListGridModel(*dataSet, RDBD) : nullptr;
    if (recordDetailModel_) {
        recordDetailModel_->SetEditable(true);
        recordDetailModel_->SetTitleStyle(DesignGrid::RecordDetailTitleColour(),
                                          DesignGrid::DetailTitleFont());
        recordDetailModel_->SetEvenRowColour(DesignGrid::RecordDetailEvenRowColour());
    }
    RDBD->setModel(recordDetailModel_);
    // Watch gets the new model (or null), so Del and the drop-down work on it; null turns both
    // off.
    recordDetailLookups_->Watch(recordDetailModel_);
    RDBD->setVisible(dataSet != nullptr);
    BitBtn22->setVisible(dataSet != nullptr);
}

void RecordPage::SetRecordDetailColumns(const QList<DesignColumn>& columns) {
    if (recordDetailModel_)
        DesignGrid::Apply(*RDBD, *recordDetailModel_, columns);
}

void RecordPage::SetRecordDetailParameters(const QString& editButtonColumn, const QString& autoOpenColumn) {
    recordDetailDelegate_->SetButtonField(editButtonColumn);
    autoOpenColumn_ = autoOpenColumn;
    // The repaint moves the ellipsis button to the new column at once.
    RDBD->viewport()->update();
}

// The automatic column opens its list only while it is still empty.
bool RecordPage::OpensOnEntry(const QModelIndex& index) const {
    // E.g. with autoOpenColumn_ "kod", a column of field KOD matches, but only on a row whose cell
    // holds no value yet. An empty autoOpenColumn_ turns this off.
    return recordDetailModel_ && !autoOpenColumn_.isEmpty() &&
           recordDetailModel_->FieldNameOf(index.column()).compare(autoOpenColumn_, Qt::CaseInsensitive) ==
               0 &&
           index.data(Qt::EditRole).isNull();
}

void RecordPage::PressEditButton() {
    const QModelIndex current = RDBD->currentIndex();
    // This acts only when the current cell is in the ellipsis column, compared without case, so a
    // key can do what a click on the button does.
    if (!recordDetailModel_ || !current.isValid() || recordDetailDelegate_->ButtonField().isEmpty() ||
        recordDetailModel_->FieldNameOf(current.column())
                .compare(recordDetailDelegate_->ButtonField(), Qt::CaseInsensitive) != 0)
        return;
    emit editButtonClicked(recordDetailDelegate_->ButtonField(), current.row());
}

// The box nearest the panel's top left: the page is read from there, whatever order its
// editors were made in.
QWidget* RecordPage::FirstEditor() const {
    QWidget* first = nullptr;
    QPoint firstAt;
    // The search is recursive, so the automatic editors inside SCB count. SCB itself is skipped,
    // and hidden or disabled widgets are passed over.
    for (QWidget* widget : Panel3->findChildren<QWidget*>()) {
        if (widget == SCB || !(widget->focusPolicy() & Qt::TabFocus) || !widget->isEnabled() ||
            !widget->isVisibleTo(Panel3))
            continue;
        // Positions are compared in Panel3 coordinates, top first and then left, e.g. (200,10)
        // comes before (20,30). On a tie, the widget found first stays.
        const QPoint at = widget->mapTo(Panel3, QPoint(0, 0));
        if (!first || at.y() < firstAt.y() || (at.y() == firstAt.y() && at.x() < firstAt.x())) {
            first = widget;
            firstAt = at;
        }
    }
    return first;
}

bool RecordPage::HasOwnControls() const {
    // Only direct children count, so the automatic editors inside SCB do not make the panel look
    // owned. The three built-in widgets are excluded.
    for (QObject* child : Panel3->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget != SCB && widget != RDBD && widget != PAltToplam)
            return true;
    }
    return false;
}

bool RecordPage::RFOlustur(TDDSet& list, MessageService& messages) {
    // The descendant's own editors take precedence: nothing is built and the call still succeeds.
    if (HasOwnControls())
        return true;
    QList<RecordPageLayout::Field> fields;
    for (int i = 0; i < list.FieldCount(); ++i) {
        const TDDFieldDef& def = list.FieldDef(i);
        // Titles in upper case, whatever case the engine gives the names in.
        fields << RecordPageLayout::Field{def.name, def.name.toUpper(), def.kind, 0,
                                          def.fieldClass == FieldClass::Lookup};
    }
    // Arrange decides the positions. An empty result means too few fields, and the page stays
    // without automatic editors.
    const QList<RecordPageLayout::Placement> placements = RecordPageLayout::Arrange(fields);
    if (placements.isEmpty())
        return false;
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("SCBPage"));
    // bottom starts at the minimum height and rises to 15 pixels below the lowest editor, e.g. an
    // editor ending at y=520 gives 535.
    int bottom = AutomaticPageMinimumHeight;
    QWidget* last = nullptr;
    for (const RecordPageLayout::Placement& placement : placements) {
        auto* label = new FieldLabel(placement.labelText, messages, page);
        label->setObjectName(QStringLiteral("lb") + placement.fieldName.toUpper());
        label->setGeometry(placement.label);
        last = MakeEditor(placement, list, messages, page);
        bottom = qMax(bottom, placement.editorRect.bottom() + 15);
    }
    page->setMinimumSize(AutomaticPageWidth, bottom);
    SCB->setWidget(page);
    SCB->setVisible(true);
    // Tab goes from the last box (in the window now) to the record-detail grid and the buttons.
    if (last)
        QWidget::setTabOrder(last, RDBD);
    // The chain sets Tab from RDBD through the buttons in bar order to KYaz. Qt skips the hidden
    // ones at run time.
    QWidget* const stops[] = {RDBD, BtnOnceki, BtnSonraki, BtnVazgec, BtnKaydet, BitBtn10, BitBtn22, KYaz};
    for (std::size_t i = 1; i < std::size(stops); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
    return true;
}
