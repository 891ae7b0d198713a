/*
 * Draws the records map into the offscreen picture and turns mouse positions into deal and page
 * choices. SetGameRecord paints the overview once per record set and opens the information page.
 * ChangePage draws a page into the atlas picture the first time, marking it in ItsPageFlag, and
 * RefreshPage copies the strip cell, the atlas page and the selection outline into view.
 * PosToNumber maps view points to deals and tracks mouse direction for every call. Initialize must
 * create the atlas first, or ChangePage and RefreshPage do nothing.
 */
#include "records/GameMap.h"

#include "app/Appl.h"
#include "app/ResourceCatalogue.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "records/GameRecord.h"
#include "util/WaitingCursorController.h"

#include <QImage>

#include <algorithm>

namespace {

constexpr int DealsPerRow = 100;
constexpr int DealsPerPage = 8000;
// MouseClick uses it to map an overview row to a page: y = 100 gives (100 - 6) / 80 + 1 = page 2.
constexpr int RowsPerPage = DealsPerPage / DealsPerRow; // 80

// The overview: one pixel per deal, deal 1 at (6, 6).
constexpr int OverviewLeft = 6, OverviewRight = 105;
// 32000 deals at 100 per row fill 320 rows, 6 through 325.
constexpr int OverviewTop = 6, OverviewBottom = 325;

// The page strip: one 35 x 320 cell of the zoom picture per page.
constexpr int StripX = 108, StripY = 6;
constexpr int StripCellWidth = 35, StripCellHeight = 320;

// The page view: the atlas rectangle (1, 320 page + 1) of 399 x 319 at
// (145, 6); a view point (x, y) shows atlas point (x - 144, y - 5 + 320 page).
constexpr int ViewX = 145, ViewY = 6;
constexpr int ViewWidth = 399, ViewHeight = 319;
constexpr int ViewRight = ViewX + ViewWidth - 1; // 543
constexpr int ViewBottom = ViewY + ViewHeight - 1; // 324
// Subtracting these puts the view at 1..399 by 1..319: x = 145 gives px = 1.
constexpr int ViewOriginX = ViewX - 1, ViewOriginY = ViewY - 1;

// The page atlas: the information page in rows 0..319, deal page k in rows
// 320 k .. 320 k + 320, cells of 4 pixels whose outlines neighbours share.
constexpr int AtlasWidth = 401, AtlasHeight = 1601;
// Deal cell (c, r) is outlined at atlas (4c, 4r + 320) with 5-pixel sides, so each outline shares
// its right and bottom lines with the next cell; the 3 x 3 inside starts one pixel in.
constexpr int PageRows = 320;
constexpr int CellPitch = 4;
constexpr int CellInner = 3;
constexpr int CellOutline = 5;
constexpr int FrameSize = 4;

constexpr int PictureDepth = 8;
constexpr int BusyDelay = 500; // ms
constexpr int BusyTestEvery = 100, BusyTestAt = 50;

// Colours carry no alpha; PixelWriter::Fill adds an opaque one.
constexpr QRgb NeverPlayedColor = 0xFFFFFF;
constexpr QRgb StartedColor = 0x330000;
constexpr QRgb ClearedColor = 0xFF0000;
constexpr QRgb GridColor = 0x999999;
constexpr QRgb CurrentDealColor = 0x00FF00;
constexpr QRgb SelectionColor = 0x00FFFF;
constexpr QRgb InformationBackColor = 0xFFFFCC;
constexpr QRgb InformationTextColor = 0x000033;
constexpr int InformationX = 50, InformationY = 50, InformationWrap = 300;

// Status 1 is a started deal and 2 a cleared one; any other value draws as never played.
QRgb StatusColor(int status)
{
    return status == 1 ? StartedColor : (status == 2 ? ClearedColor : NeverPlayedColor);
}

int PageOf(int deal)
{
    // Deal 8000 gives page 1 and 8001 page 2; callers test for deals of 1 and up first.
    return (deal - 1) / DealsPerPage + 1;
}

// Writes rectangles straight into a picture's pixels. A page is 16000 of
// them, too many for a painter each; the result is the same, pixel for pixel.
class PixelWriter {
public:
    // The stride is counted in pixels, so row * stride finds a row's start even when lines carry
    // padding.
    explicit PixelWriter(QImage& image)
        : ItsBits(reinterpret_cast<QRgb*>(image.bits()))
        , ItsStride(image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb)))
        , ItsWidth(image.width())
        , ItsHeight(image.height())
    {
    }

    void Fill(int x, int y, int w, int h, QRgb color)
    {
        // Clips to the picture, so rectangles that reach past its edges are cut rather than
        // written outside it.
        const int left = std::max(x, 0), right = std::min(x + w, ItsWidth);
        const int top = std::max(y, 0), bottom = std::min(y + h, ItsHeight);
        const QRgb pixel = 0xFF000000 | color;
        for (int row = top; row < bottom; ++row) {
            QRgb* line = ItsBits + row * ItsStride;
            // Taking the max keeps the range empty when the rectangle lies wholly right of the
            // picture.
            std::fill(line + left, line + std::max(left, right), pixel);
        }
    }

    // An outline one pixel wide covering x..x + w - 1 and y..y + h - 1.
    void Frame(int x, int y, int w, int h, QRgb color)
    {
        Fill(x, y, w, 1, color);
        Fill(x, y + h - 1, w, 1, color);
        Fill(x, y, 1, h, color);
        Fill(x + w - 1, y, 1, h, color);
    }

private:
    QRgb* ItsBits;
    qsizetype ItsStride;
    int ItsWidth;
    int ItsHeight;
};

} // namespace

GameMap::GameMap(QWidget* parent)
    : OffscreenCanvas(parent)
{
}

GameMap::~GameMap() = default;

void GameMap::Initialize()
{
    if (const QCursor* cross = CrossCursor()) {
        setCursor(*cross);
    }
    ItsGameRecord = nullptr;
    ItsRecordPage = -1;
    // 100 cells of 4 pixels plus the closing outline give 401 columns; five pages of 320 rows plus
    // the last outline row give 1601.
    ItsMapPicture = std::make_unique<platform::Picture>(AtlasWidth, AtlasHeight, PictureDepth);
    ItsMapPicture->GetGraphics()->SetOldRenderer(true);
    // A new atlas holds no pages, so every page must be drawn again.
    ItsPageFlag.fill(false);
    ItsCurrentX = -1;
    ItsCurrentY = -1;
    ItsMoveX = 1;
    ItsMoveY = 1;
    ItsLastX = 0;
    ItsLastY = 0;
    ItsSelectedGame = -1;
}

void GameMap::SetGameRecord(GameRecord* record)
{
    ItsGameRecord = record;
    if (!record) {
        return;
    }
    // The background goes down first, since the loop below paints only started and cleared deals.
    if (OffscreenGraphics) {
        if (platform::Picture* back = GameMapBackPict()) {
            OffscreenGraphics->DrawPicture(*back, 0, 0);
        }
        PixelWriter overview(OffscreenPicture->Image());
        WaitingCursorController busy(BusyDelay);
        busy.ProcessStart(SpadeCursor());
        for (int n = 1; n <= GameCardSet::LastDealNumber; ++n) {
            // Never-played deals leave the background showing.
            const int status = record->GetRecordStatus(n);
            if (status == 1 || status == 2) {
                // Deal 101 lands at (6, 7), the first pixel of the second row.
                overview.Fill(OverviewLeft + (n - 1) % DealsPerRow, OverviewTop + (n - 1) / DealsPerRow, 1, 1,
                    StatusColor(status));
            }
            // Lets the waiting cursor check in once every 100 deals.
            if (n % BusyTestEvery == BusyTestAt) {
                busy.ProcessContinue();
            }
        }
        busy.ProcessEnd();
        OffscreenPicture->Changed();
    }
    // The selection starts on the deal last started, and the map opens on the rates.
    ItsSelectedGame = record->RefGameNumber();
    ChangePage(InformationPage);
}

void GameMap::ChangePage(int page)
{
    // The page indexes the atlas and the deals: only the five pages exist.
    if (page < 0 || page >= PageCount || !ItsGameRecord || !ItsMapPicture) {
        return;
    }
    ItsRecordPage = page;
    // Each page is drawn only once; later visits copy it from the atlas.
    if (!ItsPageFlag[page]) {
        if (page == InformationPage) {
            DrawInformationPage();
        } else {
            DrawDealPage(page);
        }
        ItsPageFlag[page] = true;
    }
    RefreshPage();
}

void GameMap::DrawDealPage(int page)
{
    PixelWriter atlas(ItsMapPicture->Image());
    WaitingCursorController busy(BusyDelay);
    busy.ProcessStart(SpadeCursor());
    for (int i = 1; i <= DealsPerPage; ++i) {
        // The row counts from deal 1, so each page lands in its own band: page 2, i = 1 gives deal
        // 8001, r = 80, fill row 4 * 80 + 320 + 1 = 641, the first inner row of band 640.
        const int n = DealsPerPage * (page - 1) + i;
        const int c = (n - 1) % DealsPerRow;
        const int r = (n - 1) / DealsPerRow;
        atlas.Fill(CellPitch * c + 1, CellPitch * r + PageRows + 1, CellInner, CellInner,
            StatusColor(ItsGameRecord->GetRecordStatus(n)));
        // Outlines go on after the fills; a neighbour's outline later overwrites the shared line
        // in the same grey.
        atlas.Frame(CellPitch * c, CellPitch * r + PageRows, CellOutline, CellOutline, GridColor);
        if (i % BusyTestEvery == BusyTestAt) {
            busy.ProcessContinue();
        }
    }
    busy.ProcessEnd();
    const int g = ItsGameRecord->RefGameNumber();
    if (g >= 1 && PageOf(g) == page) {
        const int c = (g - 1) % DealsPerRow;
        const int r = (g - 1) / DealsPerRow;
        // The current deal's 4 x 4 frame covers its cell's top and left outline and stops short of
        // the shared right and bottom lines.
        atlas.Frame(CellPitch * c, CellPitch * r + PageRows, FrameSize, FrameSize, CurrentDealColor);
    }
    ItsMapPicture->Changed();
}

QString GameMap::InformationText() const
{
    if (!ItsGameRecord) {
        return QString();
    }
    GameRecord& record = *ItsGameRecord;
    const int total = record.GetTotalCount();
    const int cleared = record.GetClearCount();
    const int tried = record.GetNumberTryCount();
    const int numbersCleared = record.GetNumberClearCount();
    // Two carriage returns leave an empty line after each line.
    const QString gap(2, QChar(13));
    QString text = QStringLiteral("　") + record.GetGameTypeName() + gap;
    text += QStringLiteral("総クリア率　　：　%1% (%2/%3)")
                .arg(GameRecord::RateText(cleared, total))
                .arg(cleared)
                .arg(total)
        + gap;
    text += QStringLiteral("番号クリア率　：　%1% (%2/%3)")
                .arg(GameRecord::RateText(numbersCleared, tried))
                .arg(numbersCleared)
                .arg(tried)
        + gap;
    text += QStringLiteral("番号制覇率　　：　%1% (%2/%3)")
                .arg(GameRecord::RateText(numbersCleared, GameCardSet::LastDealNumber))
                .arg(numbersCleared)
                .arg(GameCardSet::LastDealNumber)
        + gap;
    // Shown only when every numbered deal is cleared.
    if (numbersCleared == GameCardSet::LastDealNumber) {
        text += QStringLiteral("　　　　　　　！完全制覇！");
    }
    return text;
}

void GameMap::DrawInformationPage()
{
    platform::Graphics& g = *ItsMapPicture->GetGraphics();
    g.SetForeColor(InformationBackColor);
    // Fills only rows 0..319, the information band, leaving the deal pages untouched.
    g.FillRect(0, 0, AtlasWidth, PageRows);
    g.SetForeColor(InformationTextColor);
    g.DrawString(InformationText(), InformationX, InformationY, InformationWrap);
}

void GameMap::RefreshPage()
{
    if (!OffscreenGraphics || !ItsMapPicture || ItsRecordPage < 0) {
        return;
    }
    platform::Graphics& g = *OffscreenGraphics;
    if (platform::Picture* zoom = GameMapZoomPict()) {
        // Page k takes strip cell k from the zoom picture: page 2 copies source x 70..104.
        g.DrawPicture(*zoom, StripX, StripY, StripCellWidth, StripCellHeight, StripCellWidth * ItsRecordPage,
            0, StripCellWidth, StripCellHeight);
    }
    // Page 1 copies atlas rows 321..639 and columns 1..399, skipping the band's first outline row
    // and column.
    g.DrawPicture(*ItsMapPicture, ViewX, ViewY, ViewWidth, ViewHeight, 1, PageRows * ItsRecordPage + 1,
        ViewWidth, ViewHeight);
    const int s = ItsSelectedGame;
    if (s >= 1 && PageOf(s) == ItsRecordPage) {
        g.SetForeColor(SelectionColor);
        g.SetPenSize(1);
        // The modulo turns the deal's overall row into a row of its page: deal 8001 has row 80,
        // 320 % 320 = 0, the top of page 2.
        g.DrawRect(ViewX + CellPitch * ((s - 1) % DealsPerRow),
            ViewY + (CellPitch * ((s - 1) / DealsPerRow)) % PageRows, FrameSize, FrameSize);
    }
    RefreshPicture(false);
}

int GameMap::PosToNumber(int x, int y)
{
    // Direction is updated before any range test, so it follows the mouse even outside the view.
    if (x != ItsLastX) {
        ItsMoveX = x > ItsLastX ? 1 : -1;
        ItsLastX = x;
    }
    if (y != ItsLastY) {
        ItsMoveY = y > ItsLastY ? 1 : -1;
        ItsLastY = y;
    }
    const int px = x - ViewOriginX;
    const int py = y - ViewOriginY;
    // The information page has no deals, so it gives -1 like a point outside.
    if (ItsRecordPage <= InformationPage || px < 1 || px > ViewWidth || py < 1 || py > ViewHeight) {
        return -1;
    }
    // A point on a grid line belongs to the cell the mouse comes from.
    ItsCurrentX = px / CellPitch;
    // px = 4 is the line shared by cells 0 and 1: moving right it gives cell 0, moving left cell
    // 1.
    if (px % CellPitch == 0 && ItsMoveX > 0) {
        --ItsCurrentX;
    }
    ItsCurrentY = py / CellPitch;
    if (py % CellPitch == 0 && ItsMoveY > 0) {
        --ItsCurrentY;
    }
    // On page 1, column 5 of row 2 is deal 8000 * 0 + 200 + 5 + 1 = 206.
    return DealsPerPage * (ItsRecordPage - 1) + DealsPerRow * ItsCurrentY + ItsCurrentX + 1;
}

bool GameMap::Event_MouseDown(int x, int y)
{
    // The second press of a double click is the same choice again: one
    // double click selects a deal once.
    if (!IsSecondPress()) {
        MouseClick(x, y);
    }
    return false;
}

void GameMap::Event_MouseMove(int x, int y)
{
    MouseTrace(x, y);
}

void GameMap::Event_MouseExit()
{
    MouseOut();
}

void GameMap::MouseClick(int x, int y)
{
    // Everything up to the view's left edge counts as the overview or the strip.
    if (x <= ViewX) {
        if (x >= OverviewLeft && x <= OverviewRight && y >= OverviewTop && y <= OverviewBottom) {
            // Each 80 overview rows are one page; the strip and the margins choose the information
            // page.
            emit PageSelected((y - OverviewTop) / RowsPerPage + 1);
        } else {
            emit PageSelected(InformationPage);
        }
        return;
    }
    if (x <= ViewRight && y >= ViewY && y <= ViewBottom) {
        const int n = PosToNumber(x, y);
        // The view's range was tested above, so a negative result means the information page is
        // shown.
        if (n < 1) {
            // Only the information page has no deals to choose.
            Appl* app = App();
            if (app && app->ItsSoundPlayer) {
                app->ItsSoundPlayer->Play(BeepSnd());
            }
            return;
        }
        ItsSelectedGame = n;
        RefreshPage();
        emit GameSelected(n);
        return;
    }
    // Clicks right of or below the view also open the information page.
    emit PageSelected(InformationPage);
}

void GameMap::MouseTrace(int x, int y)
{
    // Every position goes through PosToNumber, so the direction is tracked
    // all over the control.
    const int n = PosToNumber(x, y);
    // Inside the view on the information page the traced number is still -1, from PosToNumber.
    if (x > ViewX && x <= ViewRight && y >= ViewY && y <= ViewBottom) {
        emit GameTraced(n);
    } else {
        emit GameTraced(-1);
    }
}

void GameMap::MouseOut()
{
    emit GameTraced(-1);
}
