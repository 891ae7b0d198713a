#pragma once

#include "util/OffscreenCanvas.h"

#include <QString>

#include <array>
#include <memory>

class GameRecord;

// The map of all 32000 deals of one game type: an overview at one pixel per
// deal, a strip that marks the quarter shown, and a page view that shows
// either the rates of the records or 8000 deals as a grid of 4-pixel cells.
// It reads the records it is lent and never changes them. Pages are drawn
// into an atlas the first time they are shown and only copied from then on.
class GameMap : public OffscreenCanvas {
    Q_OBJECT
public:
    static constexpr int MapWidth = 550;
    static constexpr int MapHeight = 333;
    static constexpr int InformationPage = 0;
    static constexpr int PageCount = 5; // the information page and four deal pages

    explicit GameMap(QWidget* parent = nullptr);
    ~GameMap() override;

    void Event_MouseExit() override;
    void Event_MouseMove(int x, int y) override;
    bool Event_MouseDown(int x, int y) override;
    // The records stay the lender's and must outlive the map.
    virtual void SetGameRecord(GameRecord* record);
    // Pages 0 to 4; any other is ignored.
    virtual void ChangePage(int page);

signals:
    void GameSelected(int number);
    void GameTraced(int number);
    void PageSelected(int page);

protected:
    void PaintOffscreen() override { }
    void Initialize() override;
    virtual void MouseClick(int x, int y);
    virtual int PosToNumber(int x, int y);
    virtual void MouseTrace(int x, int y);
    virtual void MouseOut();
    virtual void RefreshPage();
    // The information page's text: the game's name and its three rates.
    QString InformationText() const;

    GameRecord* ItsGameRecord = nullptr;
    int ItsRecordPage = -1;
    std::unique_ptr<platform::Picture> ItsMapPicture;
    std::array<bool, PageCount + 1> ItsPageFlag {};
    int ItsCurrentX = -1;
    int ItsCurrentY = -1;
    int ItsMoveX = 1;
    int ItsMoveY = 1;
    int ItsLastX = 0;
    int ItsLastY = 0;
    int ItsSelectedGame = -1;

private:
    void DrawDealPage(int page);
    void DrawInformationPage();
};
