#pragma once

#include <cstdint>

// The toolkit's messages: an identifier and two arguments, each an integer or a pointer as
// the identifier says. Handlers return the number of handling steps that reacted (0: not
// handled); callers add the counts of several receivers and test them against zero.

using MessageId = uint32_t;
using MessageArg = intptr_t;

template <class T>
MessageArg PointerArg(T* pointer) {
    return reinterpret_cast<MessageArg>(pointer);
}

struct Message {
    MessageId id = 0;
    MessageArg param = 0;
    MessageArg data = 0;

    // The argument as the pointer the sender put there; valid only during the delivery.
    template <class T>
    T* ParamAs() const {
        return reinterpret_cast<T*>(param);
    }
    template <class T>
    T* DataAs() const {
        return reinterpret_cast<T*>(data);
    }
};

// Message identifiers. The comment gives param and data.
inline constexpr MessageId MsgPaint = 256;               // -, -: paint when dirty, then the children
inline constexpr MessageId MsgMouseMove = 257;           // mouse flags, Point*
inline constexpr MessageId MsgMouseButton = 258;         // mouse flags, Point*
inline constexpr MessageId MsgKeyDown = 259;             // key code (sign-extended 16-bit), -
inline constexpr MessageId MsgKeyUp = 260;               // key code, -
inline constexpr MessageId MsgHiddenChanged = 261;       // new hidden flag, -
inline constexpr MessageId MsgResized = 262;             // Size* {width, height}, -
inline constexpr MessageId MsgMoved = 263;               // Point* {left, top}, -
inline constexpr MessageId MsgEnabledChanged = 264;      // new enabled value, -: every descendant stores it
inline constexpr MessageId MsgNotify = 265;              // the sending MessageNode*, notification code
inline constexpr MessageId MsgTimer = 266;               // timer identifier, -
inline constexpr MessageId MsgFocusGained = 267;         // Control* that had the focus, or null
inline constexpr MessageId MsgFocusLost = 268;           // -, -
inline constexpr MessageId MsgAncestorHidden = 270;      // hidden flag of the ancestor that changed
inline constexpr MessageId MsgPrimaryDoubleClick = 271;  // mouse flags, Point* in the control's coordinates
inline constexpr MessageId MsgPrimaryPress = 272;
inline constexpr MessageId MsgPrimaryRelease = 273;
inline constexpr MessageId MsgSecondaryDoubleClick = 274;
inline constexpr MessageId MsgSecondaryPress = 275;
inline constexpr MessageId MsgSecondaryRelease = 276;
inline constexpr MessageId MsgBothDoubleClick = 277;
inline constexpr MessageId MsgBothPress = 278;
inline constexpr MessageId MsgBothRelease = 279;
inline constexpr MessageId MsgDeferredRedraw = 280;      // -, -: repaint now if still dirty
inline constexpr MessageId MsgDocumentChanged = 464;     // hint pointer, change flags
inline constexpr MessageId MsgDocumentAttached = 465;    // -, -
inline constexpr MessageId MsgItemCreated = 487;         // the new item, -
inline constexpr MessageId MsgItemDelete = 488;          // the item, -
inline constexpr MessageId MsgItemChanged = 489;         // the item, -
inline constexpr MessageId MsgHostEvent = 514;           // -, -: an event on a native control
inline constexpr MessageId MsgPanelOK = 768;             // -, -: the panel closed with a non-zero result
inline constexpr MessageId MsgPanelCancel = 769;         // -, -: closed with result 0 or by Escape
inline constexpr MessageId MsgPanelActivated = 770;
inline constexpr MessageId MsgPanelOpened = 771;         // the panel is open (after the host opened it)
inline constexpr MessageId MsgHostPanelOpened = 772;     // the host opened the panel, after it is shown
inline constexpr MessageId MsgHostPanelClosed = 773;     // the host closed it, before it is hidden
inline constexpr MessageId MsgValueChanged = 1141;       // address of the changed value, -: an editor to its sheet, at once
inline constexpr MessageId MsgCellPlaced = 1142;         // -, -: to a field the grid placed in a cell
inline constexpr MessageId MsgCellRemoved = 1143;        // -, -: to a field taken out of its cell
inline constexpr MessageId MsgEnvelopeHandleDrag = 2304; // the dragged handle, Point* {dx, dy}
inline constexpr MessageId MsgKnobDrag = 3921;           // Point* {dx, dy}, -
inline constexpr MessageId MsgScrubPosition = 13397;     // the slider position, -: the transport bar to itself
inline constexpr MessageId MsgOpenEditorPage = 41190;    // 1 envelope or 2 colour editor, the field: to a sheet
inline constexpr MessageId MsgCloseEditorPage = 41191;   // -, -: a page editor to its sheet
inline constexpr MessageId MsgFocusNextRow = 41192;      // the editor whose Tab or Enter was pressed
inline constexpr MessageId MsgSliderMoved = 65281;       // new position, -

// Notification codes: the data of MsgNotify, with param = the sender. The button codes
// 271-279, MsgFocusGained, MsgFocusLost, MsgPaint and MsgHostEvent also travel as codes.
inline constexpr MessageId MsgTabSelected = 1104;
inline constexpr MessageId MsgButtonClicked = 1109;      // also sent to the button itself, param = pressed
inline constexpr MessageId MsgButtonRepeat = 1110;       // also sent to the button itself
inline constexpr MessageId MsgGridSelection = 1152;      // a grid's selection changed
inline constexpr MessageId MsgSheetChanged = 1157;
inline constexpr MessageId MsgScrolled = 1280;
inline constexpr MessageId MsgColorChanged = 2305;       // sent at once by the colour picker
inline constexpr MessageId MsgTextEdited = 2310;
inline constexpr MessageId MsgTextChanged = 2311;
inline constexpr MessageId MsgTextEnter = 2312;
inline constexpr MessageId MsgUnitValueChanged = 2314;
inline constexpr MessageId MsgPopupClosed = 41224;
inline constexpr MessageId MsgPopupChosen = 41225;

// Notification codes of the scene-information page and its panels.
inline constexpr MessageId MsgLayoutItemsSelection = 49964;   // the layout-items panel's selection changed
inline constexpr MessageId MsgPluginsSelection = 49965;       // the plug-ins panel's grid selection changed
inline constexpr MessageId MsgSceneMarked = 49966;            // an action was marked: the scene changed
inline constexpr MessageId MsgSceneSaveClicked = 49967;       // the save button was pressed
inline constexpr MessageId MsgAddDisplacementPlugin = 49980;  // "Add Plugin" in the displacement header
inline constexpr MessageId MsgAddItemMotionPlugin = 49981;    // "Add Plugin" in the item-motion header
inline constexpr MessageId MsgRemoveDisplacementPlugin = 49982;  // "Remove Plugin" on a displacement row
inline constexpr MessageId MsgRemoveItemMotionPlugin = 49983;    // "Remove Plugin" on an item-motion row
