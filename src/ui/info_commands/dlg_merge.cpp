/*
 * Shows a merge preview before any cards are made, and lets the user choose a sheet and page
 * through the records. The dialog holds the preview by reference and only reads it, except that
 * ChooseSheet makes it read another sheet. ShowPreview then rebuilds the whole dialog from the
 * preview: the field table, the unused columns, the counts, the problem list, OK's state and the
 * first record. ShowRecord keeps current within the records and draws that record's card with the
 * card renderer; the browse buttons and the search box both go through it.
 */
#include "ui/info_commands/dlg_merge.h"

#include "base/services/user_messages.h"
#include "base/streams/file_exception.h"
#include "carddata/batch/batch_error.h"
#include "carddata/batch/merge_preview.h"
#include "model/document/card_document.h"
#include "render/context/card_renderer.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString FillText(const MergeField& field) {
    // A field filled by a column reads as 列“name”, and one filled by a picture column as
    // 图片列“name”.
    if (!field.filled) {
        return QStringLiteral("无");
    }
    return (field.picture ? QStringLiteral("图片列“%1”") : QStringLiteral("列“%1”"))
        .arg(field.name);
}

} // namespace

CDlgMerge::CDlgMerge(MergePreview& mergePreview, QWidget* parent)
    : QDialog(parent), preview(mergePreview), sheets(new QComboBox(this)),
      fields(new QTableWidget(this)), unusedColumns(new QLabel(this)), counts(new QLabel(this)),
      problems(new QListWidget(this)), card(new QLabel(this)), recordTitle(new QLabel(this)),
      search(new QLineEdit(this)), first(new QPushButton(QStringLiteral("第一条"), this)),
      previous(new QPushButton(QStringLiteral("上一条"), this)),
      next(new QPushButton(QStringLiteral("下一条"), this)),
      last(new QPushButton(QStringLiteral("最后一条"), this)) {
    setWindowTitle(QStringLiteral("应用信息文件"));
    unusedColumns->setWordWrap(true);
    counts->setWordWrap(true);
    card->setAlignment(Qt::AlignCenter);
    card->setMinimumSize(kCardWidth, kCardWidth * 3 / 5);
    search->setPlaceholderText(QStringLiteral("按姓名查找"));

    auto* sheetRow = new QHBoxLayout;
    auto* sheetLabel = new QLabel(QStringLiteral("工作表(&S)："), this);
    sheetLabel->setBuddy(sheets);
    sheetRow->addWidget(sheetLabel);
    sheetRow->addWidget(sheets, 1);
    // Filling the list does not emit textActivated, so no sheet is read here; only a choice made
    // by the user calls ChooseSheet.
    sheets->addItems(preview.Sheets());
    sheets->setCurrentText(preview.Sheet());
    // With a single sheet the chooser is hidden.
    const bool severalSheets = preview.Sheets().size() > 1;
    sheetLabel->setVisible(severalSheets);
    sheets->setVisible(severalSheets);
    connect(sheets, &QComboBox::textActivated, this, &CDlgMerge::ChooseSheet);

    auto* browser = new QHBoxLayout;
    for (QPushButton* button : {first, previous, next, last}) {
        // Turning off auto-default keeps these buttons from becoming the dialog's default button
        // when they take focus.
        button->setAutoDefault(false);
        browser->addWidget(button);
    }
    browser->addWidget(search, 1);
    connect(first, &QPushButton::clicked, this, [this] { ShowRecord(0); });
    // Stepping past either end is clamped by ShowRecord.
    connect(previous, &QPushButton::clicked, this, [this] { ShowRecord(current - 1); });
    connect(next, &QPushButton::clicked, this, [this] { ShowRecord(current + 1); });
    connect(last, &QPushButton::clicked, this, [this] { ShowRecord(preview.RecordCount() - 1); });
    connect(search, &QLineEdit::returnPressed, this, [this] { FindRecord(search->text()); });

    auto* buttons = new QDialogButtonBox(this);
    ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* left = new QVBoxLayout;
    left->addLayout(sheetRow);
    left->addWidget(new QLabel(QStringLiteral("模板的字段"), this));
    left->addWidget(fields, 1);
    left->addWidget(unusedColumns);
    auto* right = new QVBoxLayout;
    right->addWidget(recordTitle);
    right->addWidget(card, 1);
    right->addLayout(browser);
    auto* top = new QHBoxLayout;
    // The fields take two fifths of the width and the card three fifths.
    top->addLayout(left, 2);
    top->addLayout(right, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(counts);
    layout->addWidget(problems);
    layout->addWidget(buttons);
    ShowPreview();
}

void CDlgMerge::ChooseSheet(const QString& name) {
    QString failure;
    try {
        // A read failure is kept aside so that ShowPreview, which sets the counts line, runs
        // first; the message then replaces that line.
        preview.ReadSheet(name);
    } catch (const CFileException& problem) {
        failure = FileProblemMessage(problem.Problem(), preview.Path());
    } catch (const BatchError& problem) {
        failure = problem.Message();
    }
    ShowPreview();
    if (!failure.isEmpty()) {
        counts->setText(failure);
    } else if (!preview.Read()) {
        counts->setText(QStringLiteral("工作表“%1”中没有标题行。").arg(name));
    }
}

void CDlgMerge::ShowPreview() {
    FillFields();
    const int records = preview.RecordCount();
    // The card count is records less skipped, so 10 records with 2 skipped give 8 cards; the count
    // of unreadable templates is shown beside it and is not subtracted.
    counts->setText(QStringLiteral("共 %1 条记录，将生成 %2 张名片；跳过 %3 条（没有模板）；"
                                   "%4 条的模板无法读取（只加入空白名片）。")
                        .arg(records)
                        .arg(records - preview.SkippedCount())
                        .arg(preview.SkippedCount())
                        .arg(preview.EmptyCardCount()));
    problems->clear();
    for (const MergeProblem& problem : preview.Problems()) {
        problems->addItem(QStringLiteral("第 %1 行：%2").arg(problem.line).arg(problem.text));
    }
    // The problem list is hidden when there are no problems.
    problems->setVisible(!preview.Problems().empty());
    // OK is enabled only when the preview has read a sheet.
    ok->setEnabled(preview.Read());
    ShowRecord(records > 0 ? 0 : -1);
}

CDlgMerge::~CDlgMerge() = default;

void CDlgMerge::FillFields() {
    const std::vector<MergeField>& all = preview.Fields();
    // Columns, headers and the row count are set on every call, because a new sheet can change the
    // fields.
    fields->setColumnCount(2);
    fields->setHorizontalHeaderLabels({QStringLiteral("字段"), QStringLiteral("填充自")});
    fields->setRowCount(static_cast<int>(all.size()));
    fields->verticalHeader()->hide();
    fields->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fields->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < static_cast<int>(all.size()); ++row) {
        const MergeField& field = all[static_cast<std::size_t>(row)];
        // The table takes ownership of each item it is given.
        fields->setItem(row, 0,
                        new QTableWidgetItem(field.picture ? field.name + QStringLiteral("（图片）")
                                                           : field.name));
        auto* fill = new QTableWidgetItem(FillText(field));
        if (!field.filled) {
            fill->setForeground(Qt::red);
        }
        fields->setItem(row, 1, fill);
    }
    const QStringList unused = preview.UnusedColumns();
    unusedColumns->setText(
        unused.isEmpty()
            ? QStringLiteral("每一列都有用处。")
            : QStringLiteral("不填任何字段的列：%1").arg(unused.join(QStringLiteral("、"))));
}

void CDlgMerge::ShowRecord(int index) {
    const int records = preview.RecordCount();
    // With 5 records, index 7 becomes 4 and index -1 becomes 0; with no records, current is -1 and
    // every browse button is disabled.
    current = records == 0 ? -1 : std::clamp(index, 0, records - 1);
    first->setEnabled(current > 0);
    previous->setEnabled(current > 0);
    // Next and last are disabled on the final record, as first and previous are on the first.
    next->setEnabled(current >= 0 && current < records - 1);
    last->setEnabled(current >= 0 && current < records - 1);
    if (current < 0) {
        recordTitle->setText(QStringLiteral("信息文件中没有记录。"));
        card->clear();
        return;
    }
    recordTitle->setText(QStringLiteral("记录 %1 / %2：%3（第 %4 行）")
                             .arg(current + 1)
                             .arg(records)
                             .arg(preview.RecordName(current))
                             .arg(preview.RecordLine(current)));
    const std::unique_ptr<COrvikDoc> built = preview.BuildCard(current);
    // A missing card, or a page width of zero or less, shows a note instead; this also keeps the
    // zoom from dividing by zero.
    if (!built || built->details.pageWidth <= 0) {
        card->setText(QStringLiteral("这条记录不生成名片。"));
        return;
    }
    // Scales the page to 480 pixels wide: a page width of 240 gives a zoom of 2.
    const double zoom = static_cast<double>(kCardWidth) / built->details.pageWidth;
    card->setPixmap(QPixmap::fromImage(RenderCardPage(*built, zoom)));
}

void CDlgMerge::FindRecord(const QString& text) {
    if (text.isEmpty()) {
        return;
    }
    // The search starts after the current record, so pressing Enter again moves on to the next
    // match; with no record (-1) it starts at 0. When nothing is found, the record shown stays.
    if (const int found = preview.FindRecord(text, current + 1); found >= 0) {
        ShowRecord(found);
    }
}
