// The game's controls: its twelve key actions, the localised names of keys
// and pad buttons (texts chosen by edition), the tags that texts shown to the
// player carry in place of those names, and the small input services the
// hero, the journal and the menus share (touch state, the move stick, strike
// directions, reserved keys, reading times, rich presence, the store review).
#pragma once

#include "Common/Basis/Resources/xGlobalResourceRef.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Math/Values/xVec2.h"

class xCGameObject;
class xCInputKeyAction;
class xCInputVirtualStickState;
class xCLocalText;

struct xSKmKeyActions
{
    enum EType : unsigned
    {
        eAction,
        eLight,
        eJournal,
        eMenuValidate,
        eMenuCancel,
        ePauseButton,
        ePauseEsc,
        eMoveUp,
        eMoveDown,
        eMoveLeft,
        eMoveRight,
        eRun,
        eCount
    };
};

inline constexpr xCTStr<char> c_sKmKeyActionsCategory = "Kestrel Moor"_xs;
// The priority the game adds its key actions with.
inline constexpr unsigned c_uKmKeyActionsPriority = 100;

// The actions, indexed by xSKmKeyActions::EType; they exist from load to exit.
extern xCInputKeyAction g_aKeyActions[xSKmKeyActions::eCount];
xCInputKeyAction& xKmGetKeyAction(xSKmKeyActions::EType action);
// Adds the twelve actions to the input module (in index order), or removes
// those that are in it.
void xKmAddKeyActionsToModule();
void xKmRemoveKeyActionsFromModule();
// Start-up function (3000): at shut-down, removes the actions still added.
void _xInitTermKmKeyActions(bool start);

// Input texts of archive "Textes".
extern xCTGlobalResourceRef<xCLocalText> g_rrKmInputKeysAndroidText;
extern xCTGlobalResourceRef<xCLocalText> g_rrKmInputKeysText;
extern xCTGlobalResourceRef<xCLocalText> g_rrKmInputXOneText;
extern xCTGlobalResourceRef<xCLocalText> g_rrKmInputPs4Text;
extern xCTGlobalResourceRef<xCLocalText> g_rrKmInputPadText;
inline constexpr xCTStr<char> c_sKmNoLoadedInputLocalization = "<no loaded input localization>"_xs;
inline constexpr xCTStr<char> c_sKmInputSentenceNotFound = "<input local sentence id not found>"_xs;

// The edition's key text (Android and iOS editions: the Android one) and pad
// text ("XOne", "Ps4", else the generic one).
xCTGlobalResourceRef<xCLocalText>& xKmGetInputKeysLocalText();
xCTGlobalResourceRef<xCLocalText>& xKmGetInputPadLocalText();
// The pad text; the key text too on "Steam" and the touch editions.
void xKmLoadInputLocalization();
void xKmUnloadInputLocalization();
// The sentence of that id, or one of the two placeholders with found false;
// found may be null.
xCTStr<char> xKmGetInputLocalSentence(xCTGlobalResourceRef<xCLocalText> const& text, xCTStr<char> const& id,
                                      bool* found);
xCTStr<char> xKmGetInputPadLocalSentence(xCTStr<char> const& id, bool* found);
// The pad text's sentence prefix + "_" + suffix.
xCTStr<char> xKmGePadLocalSentence(xCTStr<char> const& prefix, xCTStr<char> const& suffix, bool* found);
// "_Button<n>" of the pad text, else the engine's label of the button.
xCTStr<char> xKmGetPadButtonLocalLabel(unsigned button);
// The arrow keys' symbols, else the key text's sentence of the key's identifier.
xCTStr<char> xKmGetInputKeyLocalSentence(unsigned key);

// Code points U+0250 to U+0275, which the game's fonts draw as pad and arrow symbols.
struct xSKmInputSymbolCodepoint
{
    enum EType : unsigned
    {
        eFirst = 0x250,
        eArrowUp = 0x271,
        eArrowDown = 0x272,
        eArrowLeft = 0x273,
        eArrowRight = 0x274,
        eLast = 0x275
    };
};
// Two UTF-8 bytes; empty outside the range.
xCTStr<char> _xKmGetInputSymbolText(xSKmInputSymbolCodepoint::EType codepoint);

// Tags.
inline constexpr xCTStr<char> c_sKmTextActionTag = "<action>"_xs;
inline constexpr xCTStr<char> c_sKmTextMatchTag = "<match>"_xs;
inline constexpr xCTStr<char> c_sKmTextJournalTag = "<journal>"_xs;
inline constexpr xCTStr<char> c_sKmTextRunTag = "<run>"_xs;
inline constexpr xCTStr<char> c_sKmTextMovePlayerTag = "<move_player>"_xs;
inline constexpr xCTStr<char> c_sKmTextMoveCameraTag = "<move_camera>"_xs;
inline constexpr xCTStr<char> c_sKmTextReadPrevNext = "<read_prev_next>"_xs;
inline constexpr xCTStr<char> c_sKmTextMenuCancelTag = "<menu_cancel>"_xs;
inline constexpr xCTStr<char> c_sKmTextMenuValidateTag = "<menu_validate>"_xs;
inline constexpr xCTStr<char> c_sKmPlayerNameTag = "<playername>"_xs;
inline constexpr xCTStr<char> c_sKmColorTag = "<color>"_xs;
inline constexpr xCTStr<char> c_sKmKeysSeparator = " / "_xs;
inline constexpr xCTStr<char> c_sKmLeftStickDefault = "Left stick"_xs;

bool xKmHasAnyTag(xCTStr<char> const& text);
// The name of one key: a pad button's label (false when empty), else its sentence.
bool _xKmBuildKeyReplacement(xCTString<char>& out, unsigned key);
// The first assigned of key0 and key1, then " / " and key2 when assigned;
// answers whether the first part appended something.
bool _xKmBuildKeysReplacement(xCTString<char>& out, unsigned key0, unsigned key1, unsigned key2);
bool xKmBuildKeyActionReplacement(xCTString<char>& out, xCInputKeyAction const& action);
void xKmReplaceKeysTag(xCTString<char>& text, xCTStr<char> const& tag, unsigned key0, unsigned key1, unsigned key2);
void xKmReplaceKeyActionTag(xCTString<char>& text, xCTStr<char> const& tag, xCInputKeyAction const& action);
void xKmReplaceActionTag(xCTString<char>& text);
void xKmReplaceMatchTag(xCTString<char>& text);
void xKmReplaceJournalTag(xCTString<char>& text);
void xKmReplaceRunTag(xCTString<char>& text);
void xKmReplaceMenuCancelTag(xCTString<char>& text);
void xKmReplaceMenuValidateTag(xCTString<char>& text);
void _xKmReplaceMoveTag(xCTString<char>& text, xCTStr<char> const& tag);
void xKmReplaceMovePlayerTag(xCTString<char>& text);
void xKmReplaceMoveCameraTag(xCTString<char>& text);
// The left stick's name when there is a pad, then the keys of moving left and right.
void xKmReplaceReadPrevNextTag(xCTString<char>& text);
void xKmReplacePlayerNameTag(xCTString<char>& text);
void xKmReplaceColorTag(xCTString<char>& text);
// Every tag but "<playername>", in a fixed order; a text without "<" is not touched.
void xKmReplaceAnyTag(xCTString<char>& text);

// Touch: the left mouse button carries the contact.
extern bool g_bKmTabletInputsActive;
bool xKmGetTabletInputsActive();
void xKmSetTabletInputsActive(bool active);
bool xKmIsTabletJustStroke();
bool xKmIsTabletJustReleased();
bool xKmIsTabletDragging();
xCVec2 xKmTabletDragAmount();

xCInputVirtualStickState const& xKmGetMoveStickState();
xCInputVirtualStickState& xKmGrabMoveStickState();
// The first pad's left stick beyond the threshold, overridden by the move
// actions and the directional buttons (x > 0 is left, y > 0 is up).
xCVec2 xKmGetPadDirection(float threshold);
// One direction per arrow or directional stroke, or per push of the left
// stick past 0.6 (it must come back within 0.2 before the next one).
xCVec2 xKmGetPadStrikeDirection(float threshold);
bool xKmGetAnyInputPressed();
bool xKmIsReservedKey(unsigned key);
bool xKmIsReservedButton(unsigned key);
// Seconds: ratio × (1 + 0.075 n) + (1 − ratio) × (0.25 + 0.05 n), n bytes.
float xKmGetTextReadDuration(xCTStr<char> const& text, float ratio);

struct xEKmRichPresence
{
    enum EType : int
    {
        Idle,
        StartMenu,
        PlayGame,
        PauseMenu
    };
};
// A push on the full stack and a pop of the empty one do nothing but log.
void xKmPushRichPresenceString(xEKmRichPresence::EType presence);
void xKmPopRichPresenceString();
void _xKmSetRichPresenceString(xCTStr<char> const& text);
void xKmReSendLastRichPresenceString();
// The store's rating page, and the profile's count of review requests.
void xKmDisplayReview();
// Installed by the profile's unit: one more review request counted.
extern void (*g_pfKmCountReviewRequest)();

// Start-up functions (1000).
void _xKmSetDefaultGoPtrContext(bool start);
void _xKmSetDetectoroAdditionalDetectConditionGetter(bool start);
// Installed by the hero's unit: whether a hero detectors may see is detectable now.
extern bool (*g_pfKmHeroIsCurrentlyDetectable)(xCGameObject const& hero);
