/*
 * Keeps a docked list of preflight findings in step with the active design by polling. A timer
 * calls Follow every few hundred milliseconds. Follow rechecks either the whole design or only the
 * active card, merges the result into findings and calls Fill. Fill rebuilds the rows and sends a
 * summary through the sink. The view is asked of the ViewSource callback on each use, never
 * stored, and a click or activation passes the row index to ShowFinding, which relies on rows
 * matching findings index for index.
 */
#include "ui/frame/preflight_bar.h"

#include "base/services/registry.h"
#include "base/services/user_messages.h"
#include "carddata/preflight/preflight.h"
#include "model/document/card_document.h"
#include "model/document/multi_card_document.h"
#include "ui/frame/icon_theme.h"
#include "ui/view/orvik_view.h"

#include <QHeaderView>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Often enough that a fix shows at once, seldom enough to cost nothing: one
// card's checks take a millisecond or so.
constexpr int kFollowMs = 400;
constexpr int kCardColumnWidth = 60;
constexpr int kObjectColumnWidth = 140;

// Notes, and any value not listed, reach the information icon.
QIcon SeverityIcon(PreflightSeverity severity) {
    switch (severity) {
    case PreflightSeverity::Error:
        return ThemeIcon(QStringLiteral("dialog-error"));
    case PreflightSeverity::Warning:
        return ThemeIcon(QStringLiteral("dialog-warning"));
    case PreflightSeverity::Note:
        break;
    }
    return ThemeIcon(QStringLiteral("dialog-information"));
}

// Compares element by element, lengths included; severity and box are left out of the comparison.
bool SameFindings(const PreflightFindings& a, const PreflightFindings& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const PreflightFinding& x, const PreflightFinding& y) {
                          return x.card == y.card && x.object == y.object && x.id == y.id &&
                                 x.message == y.message && x.objectName == y.objectName;
                      });
}

std::vector<const COrvikDoc*> CardsOf(const COrvikMultiDoc& design) {
    std::vector<const COrvikDoc*> cards;
    for (const auto& card : design.Cards()) {
        cards.push_back(card.get());
    }
    return cards;
}

} // namespace

CPreflightBar::CPreflightBar(ViewSource viewSource, SummarySink summarySink, QWidget* parent)
    : QWidget(parent), activeView(std::move(viewSource)), showSummary(std::move(summarySink)) {
    setObjectName(QStringLiteral("preflightBar"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    list = new QTreeWidget(this);
    list->setObjectName(QStringLiteral("preflightList"));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setHeaderLabels({QStringLiteral("名片"), QStringLiteral("对象"), QStringLiteral("问题")});
    list->header()->setStretchLastSection(true);
    list->setColumnWidth(0, kCardColumnWidth);
    list->setColumnWidth(1, kObjectColumnWidth);
    layout->addWidget(list);
    connect(list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        ShowFinding(list->indexOfTopLevelItem(item));
    });
    connect(list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        ShowFinding(list->indexOfTopLevelItem(item));
    });
    followTimer = new QTimer(this);
    connect(followTimer, &QTimer::timeout, this, [this] { Follow(); });
    // The timer runs for the bar's whole life; Follow itself returns at once while the bar is
    // hidden.
    followTimer->start(kFollowMs);
}

void CPreflightBar::Refresh() {
    // Forgetting the checked design forces Follow to take the whole-design branch.
    checkedDesign = nullptr;
    checkedCards.clear();
    Follow();
}

void CPreflightBar::Follow() {
    // A hidden list costs nothing; showing it checks the design whole.
    if (!isVisible()) {
        return;
    }
    COrvikView* view = activeView();
    if (view == nullptr) {
        if (checkedDesign != nullptr || !findings.empty()) {
            checkedDesign = nullptr;
            checkedCards.clear();
            findings.clear();
            Fill();
        }
        return;
    }
    const COrvikMultiDoc& design = view->Design();
    std::vector<const COrvikDoc*> cards = CardsOf(design);
    const PreflightLimits limits = PreflightLimitsFromSettings(COrvikRegistry());
    PreflightFindings now;
    const int active = design.ActiveIndex();
    // Any mismatch, including an active index outside the card list, takes the full check; adding
    // a card, for example, changes the pointer list and rechecks every card.
    if (&design != checkedDesign || cards != checkedCards || limits != checkedLimits ||
        active < 0 || active >= static_cast<int>(cards.size())) {
        now = PreflightDesign(design, limits);
    } else {
        // Only the card on screen is being edited.
        now = findings;
        // Example: with findings on cards 0, 1, 1, 2 and card 1 active, both card-1 findings go
        // and the new ones are inserted before the first card-2 finding, so the list stays ordered
        // by card.
        std::erase_if(now, [active](const PreflightFinding& f) { return f.card == active; });
        PreflightFindings card =
            PreflightCard(*cards[static_cast<std::size_t>(active)], active, limits);
        const auto at = std::find_if(now.begin(), now.end(),
                                     [active](const PreflightFinding& f) { return f.card > active; });
        now.insert(at, std::make_move_iterator(card.begin()), std::make_move_iterator(card.end()));
    }
    checkedDesign = &design;
    checkedCards = std::move(cards);
    checkedLimits = limits;
    // Skipping Fill when nothing changed keeps the list's rows and selection; the row count still
    // forces a refill when the rows no longer match findings.
    if (SameFindings(now, findings) && list->topLevelItemCount() == static_cast<int>(now.size())) {
        return;
    }
    findings = std::move(now);
    Fill();
}

void CPreflightBar::Fill() {
    list->clear();
    QList<QTreeWidgetItem*> rows;
    for (const PreflightFinding& finding : findings) {
        auto* row = new QTreeWidgetItem(
            QStringList{QString::number(finding.card + 1), finding.objectName, finding.message});
        row->setIcon(0, SeverityIcon(finding.severity));
        row->setToolTip(2, QStringLiteral("%1 (%2)").arg(SeverityName(finding.severity), finding.id));
        rows << row;
    }
    list->addTopLevelItems(rows);
    // Null only once no view was found, so the sink is told empty text.
    if (checkedDesign == nullptr) {
        showSummary(QString());
        return;
    }
    const PreflightCounts counts = CountFindings(findings);
    showSummary(PreflightSummary(counts.errors, counts.warnings, counts.notes));
}

void CPreflightBar::ShowFinding(int row) {
    COrvikView* view = activeView();
    if (view == nullptr || row < 0 || row >= static_cast<int>(findings.size())) {
        return;
    }
    const PreflightFinding& finding = findings[static_cast<std::size_t>(row)];
    // A finding kept from before cards were removed may point past the last card.
    if (finding.card >= view->Design().CardCount()) {
        return;
    }
    if (finding.card != view->Design().ActiveIndex()) {
        view->SelectCard(finding.card);
    }
    COrvikDoc* card = view->Card();
    const auto& objects = card->Objects();
    const auto found = std::find_if(objects.begin(), objects.end(), [&finding](const auto& object) {
        // Matched by address only; the finding's pointer is never dereferenced, so a deleted
        // object is simply not found.
        return object.get() == finding.object;
    });
    if (found == objects.end()) {
        return;
    }
    card->DeselectAll();
    card->Select(found->get());
    const DesignRect& box = finding.box;
    // Example: a box from (10, 20) to (30, 60) centres the view on (20, 40).
    view->CentreOn({(box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2});
    view->viewport()->update();
}
