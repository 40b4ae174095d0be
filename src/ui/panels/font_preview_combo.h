#pragma once

#include <QComboBox>
#include <QFont>
#include <QMap>

// The font list of the text panel: the installed faces, sorted, each drawn
// by its preview style (0: the name in its own face, 1: the name in the
// list's font, 2: name then sample, 3: sample then name, 4: sample only),
// with a mark before scalable faces. A face that is not installed but that
// the font map maps is shown with the face it draws with ("黑体 → Noto Sans
// CJK SC"); one that is neither is shown with "(无)" after it. FaceAt gives
// every entry's face without either.
class CFontPreviewCombo : public QComboBox {
    Q_OBJECT
public:
    static constexpr int kTrueTypeBit = 4;
    static constexpr int kFaceRole = Qt::UserRole + 1;
    static constexpr int kTypeRole = Qt::UserRole + 2;

    explicit CFontPreviewCombo(QWidget* parent = nullptr);

    // Both do nothing when the value is unchanged; with refill the list is
    // filled again.
    void SetFontHeight(int pixels, bool refill);
    void SetPreviewStyle(int style, bool refill);
    int FontHeight() const { return fontHeight; }
    int PreviewStyle() const { return previewStyle; }

    // Empties the list and the cache and lists the installed faces.
    void Refill();
    // Adds a face in its sorted place with the given type bits and caches
    // its preview font; the index of its entry.
    int AddFace(const QString& face, int typeBits);
    // The entry whose face equals face, ignoring case; -1 when none.
    int FindFace(const QString& face) const;
    // Puts a face that the list lacks first, with the face it draws with when
    // the font map maps it, else marked as missing; its index (0).
    int InsertUnlistedFace(const QString& face);
    QString FaceAt(int entry) const;
    // The preview font of a face, from the cache when it is there.
    QFont PreviewFont(const QString& face) const;
    const QString& SampleText() const { return sampleText; }
    int CachedFontCount() const { return static_cast<int>(cache.size()); }
    // The widest face name in the list's own font, in pixels.
    int WidestName() const { return widestName; }

private:
    void MeasureName(const QString& face);

    QString sampleText = QStringLiteral("abcdeABCDE");
    int fontHeight = 16;
    int previewStyle = 2;
    int widestName = 0;
    // Preview fonts by face, made once each.
    mutable QMap<QString, QFont> cache;
};
