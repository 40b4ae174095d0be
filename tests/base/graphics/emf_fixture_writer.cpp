/*
 * Records each EmfScene by making the recording library's drawing calls on a metafile device
 * context, then reads back the file that context wrote. RecordEmfScene first opens a throwaway
 * recording only to measure the reference device and derive the frame. It then opens the real
 * recording on that frame, hands it to Draw, and closes it so the file is complete before its
 * bytes are read. Both recordings use the same scratch path.
 */
#include "emf_fixture_writer.h"

// The standard headers come first: the recording library defines min and max
// as macros.
#include <fstream>
#include <iterator>

#include <libEMF/emf.h>

namespace {

void Draw(HDC dc, EmfScene scene) {
    switch (scene) {
    case EmfScene::RedRectangle: {
        HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
        SelectObject(dc, brush);
        SelectObject(dc, GetStockObject(BLACK_PEN));
        Rectangle(dc, 20, 20, 80, 80);
        break;
    }
    case EmfScene::WidePen: {
        LOGBRUSH ink{BS_SOLID, RGB(0, 0, 255), 0};
        HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 12, &ink, 0, nullptr);
        SelectObject(dc, pen);
        MoveToEx(dc, 10, 50, nullptr);
        LineTo(dc, 90, 50);
        break;
    }
    case EmfScene::HatchedRectangle: {
        LOGBRUSH hatch{BS_HATCHED, RGB(0, 255, 0), HS_HORIZONTAL};
        SelectObject(dc, CreateBrushIndirect(&hatch));
        SelectObject(dc, GetStockObject(NULL_PEN));
        // With a transparent background the gaps between hatch lines keep whatever lies beneath
        // instead of being painted in the background colour.
        SetBkMode(dc, TRANSPARENT);
        Rectangle(dc, 10, 10, 90, 90);
        break;
    }
    case EmfScene::AnisotropicMapping:
        SetMapMode(dc, MM_ANISOTROPIC);
        // A window of 1000 shown on a viewport of 100 divides logical coordinates by ten, so the
        // rectangle 200..400 lands on 20..40.
        SetWindowExtEx(dc, 1000, 1000, nullptr);
        SetViewportExtEx(dc, 100, 100, nullptr);
        SelectObject(dc, CreateSolidBrush(RGB(0, 0, 0)));
        Rectangle(dc, 200, 200, 400, 400);
        break;
    case EmfScene::WorldTransform: {
        // The fields run eM11, eM12, eM21, eM22, eDx, eDy: an identity matrix plus a shift, so the
        // rectangle 0..20 is drawn at 60..80.
        XFORM shift{1, 0, 0, 1, 60, 60};
        SetWorldTransform(dc, &shift);
        SelectObject(dc, CreateSolidBrush(RGB(0, 0, 0)));
        Rectangle(dc, 0, 0, 20, 20);
        break;
    }
    case EmfScene::ShortPolygons: {
        SelectObject(dc, CreateSolidBrush(RGB(0, 0, 0)));
        SelectObject(dc, GetStockObject(NULL_PEN));
        const POINT triangle[] = {{10, 10}, {40, 10}, {10, 40}};
        Polygon(dc, triangle, 3);
        const POINT squares[] = {{50, 50}, {70, 50}, {70, 70}, {50, 70},
                                 {75, 75}, {95, 75}, {95, 95}, {75, 95}};
        // The counts split the eight points into two polygons of four points each.
        const INT counts[] = {4, 4};
        PolyPolygon(dc, squares, counts, 2);
        break;
    }
    case EmfScene::BezierCurve: {
        HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
        SelectObject(dc, pen);
        const POINT curve[] = {{10, 90}, {10, 10}, {90, 10}, {90, 90}};
        PolyBezier(dc, curve, 4);
        break;
    }
    case EmfScene::FilledPath:
        SelectObject(dc, CreateSolidBrush(RGB(255, 0, 255)));
        BeginPath(dc);
        Ellipse(dc, 20, 20, 80, 80);
        EndPath(dc);
        FillPath(dc);
        break;
    case EmfScene::Text: {
        // A negative height asks for a character height of 30, not a cell height.
        HFONT font =
            CreateFontA(-30, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "DejaVu Sans");
        SelectObject(dc, font);
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkMode(dc, TRANSPARENT);
        const WCHAR text[] = {'A', 'B', 'C'};
        ExtTextOutW(dc, 10, 30, 0, nullptr, text, 3, nullptr);
        break;
    }
    case EmfScene::SavedState:
        SelectObject(dc, GetStockObject(NULL_PEN));
        SelectObject(dc, CreateSolidBrush(RGB(255, 0, 0)));
        SaveDC(dc);
        SelectObject(dc, CreateSolidBrush(RGB(0, 0, 255)));
        // RestoreDC with -1 pops the most recent save, which still holds the red brush, so the
        // blue brush never paints.
        RestoreDC(dc, -1);
        Rectangle(dc, 30, 30, 70, 70);
        break;
    case EmfScene::Arcs:
        Arc(dc, 10, 10, 50, 50, 50, 30, 10, 30);
        MoveToEx(dc, 5, 95, nullptr);
        // ArcTo first draws a line from (5, 95) to the arc's start, then moves the current
        // position to the arc's end at (40, 80), where LineTo continues.
        ArcTo(dc, 40, 60, 80, 100, 80, 80, 40, 80);
        LineTo(dc, 40, 95);
        break;
    }
}

} // namespace

std::vector<unsigned char> RecordEmfScene(EmfScene scene, const std::string& scratchFile) {
    // A frame of exactly 100 pixels of the recording's reference device, in
    // hundredths of a millimetre.
    HDC probe = CreateEnhMetaFileA(0, scratchFile.c_str(), nullptr, nullptr);
    // HORZSIZE is in millimetres and HORZRES in pixels. Multiplying before dividing keeps the
    // integer precision: 320 mm over 1280 pixels gives 100*100*320/1280 = 2500.
    const LONG side = 100 * 100 * GetDeviceCaps(probe, HORZSIZE) / GetDeviceCaps(probe, HORZRES);
    DeleteEnhMetaFile(CloseEnhMetaFile(probe));
    const RECT frame{0, 0, side, side};
    // The description literal supplies the double null terminator that the description string
    // needs.
    HDC dc = CreateEnhMetaFileA(0, scratchFile.c_str(), &frame, "fixture\0\0");
    Draw(dc, scene);
    // The file must be closed before it is opened for reading; otherwise its contents may be
    // incomplete.
    DeleteEnhMetaFile(CloseEnhMetaFile(dc));
    std::ifstream file(scratchFile, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
