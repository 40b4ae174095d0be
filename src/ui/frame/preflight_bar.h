// The docked list of the preflight ("印前检查"): one row per finding with the
// card, the object and the finding, an icon for its severity, a click that
// shows the object selected on its card, and a summary for the status bar.
// The list follows the active design while the user edits it.
#pragma once

#include "carddata/preflight/preflight_finding.h"
#include "carddata/preflight/preflight_limits.h"

#include <QWidget>

#include <functional>
#include <vector>

class COrvikDoc;
class COrvikMultiDoc;
class COrvikView;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

class CPreflightBar : public QWidget {
public:
    using ViewSource = std::function<COrvikView*()>;
    // Told the summary of the findings, or empty text when no design is open.
    using SummarySink = std::function<void(const QString&)>;

    CPreflightBar(ViewSource activeView, SummarySink showSummary, QWidget* parent);

    // Checks the active design again, every card.
    void Refresh();
    const PreflightFindings& Findings() const { return findings; }
    QTreeWidget* List() const { return list; }
    // Makes the finding's card current, selects its object alone and
    // scrolls the view to it; nothing when the object has gone.
    void ShowFinding(int row);

private:
    // While the list is shown: the active card is checked again, and the
    // whole design when another design, card list or limits are in force.
    void Follow();
    void Fill();

    ViewSource activeView;
    SummarySink showSummary;
    QTreeWidget* list = nullptr;
    QTimer* followTimer = nullptr;
    PreflightFindings findings;
    // What the findings were made from, compared only.
    const COrvikMultiDoc* checkedDesign = nullptr;
    std::vector<const COrvikDoc*> checkedCards;
    PreflightLimits checkedLimits;
};
