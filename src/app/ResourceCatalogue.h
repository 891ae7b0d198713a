#pragma once

#include <QCursor>
#include <QString>

namespace platform {
class Picture;
class Sound;
} // namespace platform

// The program's pictures, sounds and cursors, each fetched by the function
// named after it. Pictures and sounds come from "<name>.png" and "<name>.wav"
// in the resource folder, cursors from the resource data by number. Each is
// loaded on first use and then kept for the run: a sound is tried only once,
// a missing picture or cursor is looked for again at every call. None of
// them fails in any other way than returning nullptr.

// Sounds
platform::Sound* AlartSnd();
platform::Sound* BeepSnd();
platform::Sound* Card0Snd();
platform::Sound* Card1Snd();
platform::Sound* CardOffSnd();
platform::Sound* ClearSnd();
platform::Sound* ClickSnd();
platform::Sound* RedoSnd();
platform::Sound* SilenceSnd();
platform::Sound* SoundVolSnd();
platform::Sound* StopSnd();
platform::Sound* UndoSnd();
platform::Sound* WelcomeSnd();

// Pictures; those drawn with white as transparent say so in the catalogue.
platform::Picture* IconPict();
platform::Picture* MakerLogoPict();
platform::Picture* TargetSystemPict();
platform::Picture* CardsPict0();
platform::Picture* CardsPict1();
platform::Picture* CardsPict2();
platform::Picture* ClearDsPict();
platform::Picture* ClearGlPict();
platform::Picture* ClearSvPict();
platform::Picture* FcMasterPict();
platform::Picture* Banner0Pict();
platform::Picture* Banner1Pict();
platform::Picture* Banner2Pict();
platform::Picture* PanelPict();
platform::Picture* GameButtonPictB();
platform::Picture* GameButtonPictN1();
platform::Picture* GameButtonPictN2();
platform::Picture* GameButtonPictN3();
platform::Picture* GameButtonPictN4();
platform::Picture* GameButtonPictR1();
platform::Picture* GameButtonPictR2();
platform::Picture* GameButtonPictR3();
platform::Picture* GameButtonPictR4();
platform::Picture* CtrlButtonPictB();
platform::Picture* CtrlButtonPictN1();
platform::Picture* CtrlButtonPictN2();
platform::Picture* CtrlButtonPictN3();
platform::Picture* CtrlButtonPictN4();
platform::Picture* CtrlButtonPictR1();
platform::Picture* CtrlButtonPictR2();
platform::Picture* CtrlButtonPictR3();
platform::Picture* CtrlButtonPictR4();
platform::Picture* ButtonPictM1();
platform::Picture* ButtonPictM2();
platform::Picture* ButtonPictM3();
platform::Picture* ButtonPictM4();
platform::Picture* MsgDigitPict();
platform::Picture* MsgGameTypePict();
platform::Picture* MsgWelcomePict();
platform::Picture* MsgNewYearPict();
platform::Picture* MsgMarkPict();
platform::Picture* MsgRecordPict();
platform::Picture* MsgNaPict();
platform::Picture* MsgMovePict();
platform::Picture* MsgClearedPict();
platform::Picture* BlankCardPict();
platform::Picture* BlankMarkPict0();
platform::Picture* BlankMarkPict1();
platform::Picture* BlankMarkPict2();
platform::Picture* GameMapBackPict();
platform::Picture* GameMapZoomPict();
platform::Picture* MenuIcon01Pict();
platform::Picture* MenuIcon02Pict();
platform::Picture* MenuIcon03Pict();
platform::Picture* MenuIcon04Pict();
platform::Picture* MenuIcon05Pict();
platform::Picture* MenuIcon06Pict();
platform::Picture* MenuIcon07Pict();
platform::Picture* MenuIcon10Pict();
platform::Picture* MenuIcon11Pict();
platform::Picture* MenuIcon12Pict();
platform::Picture* MenuIcon13Pict();
platform::Picture* MenuIcon14Pict();
platform::Picture* MenuIcon15Pict();

// Cursors
const QCursor* SpadeCursor();
const QCursor* ButtonCursor();
const QCursor* CrossCursor();
const QCursor* NopCursor();
const QCursor* AutoCursor();
const QCursor* ClearCursor();

// Forgets every loaded resource and every failed sound attempt, so that a
// test starts from a fresh catalogue. Objects handed out before stay alive.
void ResetResourceCatalogueForTest();
