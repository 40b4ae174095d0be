/*
 * Fills and draws the font list. Refill or AddFace put each face into the combo box with its face
 * name and type bits in item roles, measure its name and cache a preview font. The delegate reads
 * those roles back to size and paint every entry. The preview style and pixel height live on the
 * combo, and the delegate asks for them on every paint. A new height reaches cached fonts only
 * after a refill, because Refill is what empties the cache. InsertUnlistedFace neither measures
 * nor caches; the delegate's PreviewFont call caches a font for such an entry when it is sized or
 * drawn.
 */
#include "ui/panels/font_preview_combo.h"

#include "base/graphics/font_lookup.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Room left of each entry for the mark: its box starts 5 px in and covers 10 px (a 9 px rect plus
// its pen), so names start at the same x whether or not a mark is drawn.
constexpr int kMarkWidth = 15;
// Appended to the shown text of a face that ResolveFontFace can only draw with a fallback;
// FindFace skips entries ending with it, so such an entry is not found as a listed face.
const QString kMissingSuffix = QStringLiteral("(无)");

// Draws an entry as the preview style says.
class FontPreviewDelegate : public QStyledItemDelegate {
public:
    explicit FontPreviewDelegate(CFontPreviewCombo& list)
        : QStyledItemDelegate(&list), combo(list) {}

    // The width fits mark, gap, the widest name, gap and the sample in this face's preview font,
    // whatever the style, so every style fits; e.g. widest name 120 and sample 90 give 15 + 10 +
    // 120 + 10 + 90 = 245. The height is the preview pixel height plus 4.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QFontMetrics metrics(combo.PreviewFont(index.data(CFontPreviewCombo::kFaceRole).toString()));
        const QSize base = QStyledItemDelegate::sizeHint(option, index);
        return QSize(std::max(base.width(), kMarkWidth + 10 + widestName() + 10 +
                                                metrics.horizontalAdvance(combo.SampleText())),
                     combo.FontHeight() + 4);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(option.rect, option.palette.color(selected ? QPalette::Highlight
                                                                     : QPalette::Base));
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText
                                                      : QPalette::Text));
        QRect area = option.rect;
        // Only the type bit is tested; InsertUnlistedFace stores 0 for a face with no drawing
        // family, so it gets no mark.
        if (index.data(CFontPreviewCombo::kTypeRole).toInt() & CFontPreviewCombo::kTrueTypeBit) {
            DrawMark(*painter, QPoint(area.left() + 5, area.top() + 4));
        }
        area.setLeft(area.left() + kMarkWidth);
        const QString name = index.data(Qt::DisplayRole).toString();
        const QFont preview = combo.PreviewFont(index.data(CFontPreviewCombo::kFaceRole).toString());
        const QFont plain = option.font;
        const auto text = [&](int left, const QFont& font, const QString& shown) {
            painter->setFont(font);
            painter->drawText(QRect(left, area.top(), area.right() - left, area.height()),
                              Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
        };
        const int left = area.left() + 10;
        // Any style outside 0 to 3 falls to the default and shows the sample alone.
        switch (combo.PreviewStyle()) {
        case 0:
            text(left, preview, name);
            break;
        case 1:
            text(left, plain, name);
            break;
        // The sample starts after the widest name rather than this name, so samples form one
        // column down the list.
        case 2:
            text(left, plain, name);
            text(left + 10 + widestName(), preview, combo.SampleText());
            break;
        // Here the name follows this entry's own sample width, so names do not line up between
        // faces.
        case 3:
            text(left, preview, combo.SampleText());
            text(left + 10 + QFontMetrics(preview).horizontalAdvance(combo.SampleText()), plain,
                 name);
            break;
        default:
            text(left, preview, combo.SampleText());
            break;
        }
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.rect = option.rect;
            focus.palette = option.palette;
            QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter);
        }
        // Restores the pen and font set above, so the next entry starts from the painter's earlier
        // state.
        painter->restore();
    }

private:
    int widestName() const { return combo.WidestName(); }

    // The mark of a scalable face: a small "T" in a box.
    static void DrawMark(QPainter& painter, QPoint at) {
        painter.save();
        painter.setPen(QColor(0x60, 0x60, 0x60));
        painter.drawRect(at.x(), at.y(), 9, 9);
        painter.drawLine(at.x() + 2, at.y() + 2, at.x() + 7, at.y() + 2);
        painter.drawLine(at.x() + 4, at.y() + 2, at.x() + 4, at.y() + 8);
        painter.restore();
    }

    // The combo is also this delegate's QObject parent, so the reference lives as long as the
    // delegate.
    CFontPreviewCombo& combo;
};

} // namespace

CFontPreviewCombo::CFontPreviewCombo(QWidget* parent) : QComboBox(parent) {
    setItemDelegate(new FontPreviewDelegate(*this));
    // Long face names would make the box as wide as the longest.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(14);
}

void CFontPreviewCombo::SetFontHeight(int pixels, bool refill) {
    // An unchanged value returns before any refill.
    if (pixels == fontHeight) {
        return;
    }
    fontHeight = pixels;
    // Without a refill, fonts already in the cache keep the old height until the next Refill
    // clears it.
    if (refill) {
        Refill();
    }
}

void CFontPreviewCombo::SetPreviewStyle(int style, bool refill) {
    if (style == previewStyle) {
        return;
    }
    previewStyle = style;
    if (refill) {
        Refill();
    }
}

void CFontPreviewCombo::MeasureName(const QString& face) {
    // Measured in the combo's own font; the width only grows, so it is reset only by Refill.
    widestName = std::max(widestName, QFontMetrics(font()).horizontalAdvance(face));
}

void CFontPreviewCombo::Refill() {
    clear();
    cache.clear();
    // Reset with the list so the width reflects only the faces listed now.
    widestName = 0;
    const QStringList faces = QFontDatabase::families();
    for (const QString& face : faces) {
        const int type = QFontDatabase::isScalable(face) ? kTrueTypeBit : 0;
        addItem(face);
        setItemData(count() - 1, face, kFaceRole);
        setItemData(count() - 1, type, kTypeRole);
        // The result is dropped; the call fills the cache up front.
        PreviewFont(face);
        MeasureName(face);
    }
    // Sorting the model moves each item's roles with it, so face and type stay with their text.
    model()->sort(0);
    // Selects the first face, or nothing when no family is installed.
    setCurrentIndex(count() > 0 ? 0 : -1);
}

int CFontPreviewCombo::AddFace(const QString& face, int typeBits) {
    int entry = 0;
    // Scans for the first entry not less than face, ignoring case, so a case-insensitively sorted
    // list stays sorted. A duplicate goes before its equal. E.g. "Arial", "Courier" plus
    // "bahnschrift" gives index 1.
    while (entry < count() && QString::compare(itemText(entry), face, Qt::CaseInsensitive) < 0) {
        ++entry;
    }
    insertItem(entry, face);
    setItemData(entry, face, kFaceRole);
    setItemData(entry, typeBits, kTypeRole);
    PreviewFont(face);
    MeasureName(face);
    return entry;
}

int CFontPreviewCombo::FindFace(const QString& face) const {
    // Compares the face role, not the shown text, so an entry shown as "face → family" still
    // matches its face.
    for (int entry = 0; entry < count(); ++entry) {
        if (QString::compare(FaceAt(entry), face, Qt::CaseInsensitive) == 0 &&
            !itemText(entry).endsWith(kMissingSuffix)) {
            return entry;
        }
    }
    return -1;
}

int CFontPreviewCombo::InsertUnlistedFace(const QString& face) {
    const FontResolution drawnWith = ResolveFontFace(face);
    if (drawnWith.isFallback) {
        insertItem(0, face + kMissingSuffix);
        setItemData(0, 0, kTypeRole);
    } else {
        insertItem(0, QStringLiteral("%1 → %2").arg(face, drawnWith.family));
        // The mark follows the family that actually draws, not the requested face.
        setItemData(0, QFontDatabase::isScalable(drawnWith.family) ? kTrueTypeBit : 0, kTypeRole);
    }
    // The role keeps the bare requested face, so FaceAt gives it without arrow or suffix.
    setItemData(0, face, kFaceRole);
    return 0;
}

QString CFontPreviewCombo::FaceAt(int entry) const {
    return itemData(entry, kFaceRole).toString();
}

QFont CFontPreviewCombo::PreviewFont(const QString& face) const {
    // Keyed by the exact face string; a hit returns the font built at the height current when it
    // was first made.
    const auto cached = cache.constFind(face);
    if (cached != cache.constEnd()) {
        return *cached;
    }
    QFont preview(face);
    preview.setPixelSize(fontHeight);
    preview.setWeight(QFont::Normal);
    preview.setStyleStrategy(QFont::PreferAntialias);
    cache.insert(face, preview);
    return preview;
}
