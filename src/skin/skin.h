// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// TSkin: one skinned surface (a window or a page) built from a skin description file: its
// state pictures, its back buffer, its named controls, their mouse behaviour and drawing,
// and the operations by which owners change what the surface shows.
//
// The surface talks to its window through SkinHost and draws text through TextPainter
// (src/platform). The constructor takes over the host's input (SkinHost::AttachInput): the
// host then hands each mouse event over the surface to MouseEvent(x, y) (client coordinates
// of the surface) and each hover-timer tick to HoverTimerTick(); the destructor gives the
// input back (SkinHost::DetachInput), so no event reaches a destroyed skin.
// The back buffer (BackBuffer) is in the pixel format of platform/pixel_buffer.h; its
// memory stays at one address for the skin's lifetime, so the host can show it without a
// copy. Without a host the skin still loads, draws and answers every call (the authoring
// tool and tests use it that way).

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ini_file.h"
#include "platform/skin_host.h"
#include "platform/text_painter.h"
#include "skin/bitmap.h"
#include "skin/picture_parts.h"
#include "skin/skin_button.h"

namespace quelvard {

class TSkin {
public:
    using ControlEvent = std::function<void(TSkin&, TSkinButton&)>;
    // When the state pictures are decoded: at construction, or at the first
    // RestorePictures (a surface built while its window is hidden: it is built released,
    // with only its Normal picture read for the controls' colours and the surface's size).
    enum class Pictures { Now, WhenShown };

    // Reads folder + fileName (folder is used as a prefix as it stands, normally ending in
    // a separator; backslashes in file values are folder separators). Missing files are not
    // an error; a picture that exists but does not decode raises PictureError.
    TSkin(std::string folder, std::string_view fileName, int left, int top, SkinHost* host,
          TextPainter* painter, ControlEvent onControlEvent, Pictures pictures = Pictures::Now);
    // The same with the description already read (pictures still come from folder).
    TSkin(std::string folder, const IniFile& description, int left, int top, SkinHost* host,
          TextPainter* painter, ControlEvent onControlEvent, Pictures pictures = Pictures::Now);
    ~TSkin();
    TSkin(const TSkin&) = delete;
    TSkin& operator=(const TSkin&) = delete;

    // --- input (from the host) ---
    // A mouse event over the surface: reads the button and foreground state from the host
    // and runs MouseUpdate.
    void MouseEvent(int x, int y);
    void MouseUpdate(int x, int y, bool buttonDown, bool foreground);
    void HoverTimerTick();
    void ResetMouseState();

    // --- control access ---
    TSkinButton* FindControl(std::string_view name) const;
    static int IndexOfName(std::string_view name, const char* const* names, int count);
    void SetControlGroup(std::string_view name, int group);
    void SetControlsGroup(const char* const* names, int count, int group);
    void SetControlSwatch(std::string_view name);
    void SetSwatchColor(std::string_view name, TColor color);
    void SetControlCaption(std::string_view name, std::u16string_view text);
    void SetControlText(std::string_view name, std::u16string_view text, int align, int fontSize,
                        int textColor, bool disabled, bool wordWrap, const TRect& textRect);
    void SetControlText(TSkinButton* control, std::u16string_view text, int align, int fontSize,
                        int textColor, bool disabled, bool wordWrap, const TRect& textRect);
    void SetControlColors(std::string_view name, TColor textColor, TColor backColor, bool redraw);
    void SetControlEnabled(std::string_view name, bool enabled);
    void SetControlsEnabled(const char* const* names, int count, bool enabled);
    bool GetControlChecked(std::string_view name) const;
    void SetControlChecked(std::string_view name, bool checked);
    // Shows the control as the cursor over it shows it, or not (the click that opened a menu
    // under it leaves it so); the next mouse event or reset decides again.
    void SetControlHovered(std::string_view name, bool hovered);
    void SetControlsChecked(const char* const* names, int count, bool checked);
    void SetSpin(std::string_view name, int min, int max, int value, bool showNumber,
                 std::u16string_view text);
    void SetSpinValue(std::string_view name, int value, std::u16string_view text);
    void SetSlider(std::string_view name, int min, int max, int value, bool reversed);
    void SetSliderValue(std::string_view name, int value);
    void SetProgress(std::string_view name, int min, int max, int value, int mark, bool showText,
                     bool reversed);
    void SetProgressValue(std::string_view name, int value);
    void SetProgressMark(std::string_view name, int mark);
    void SetPictureSlot(std::string_view name);
    void ShowSlotPicture(std::string_view name, const std::string& folder,
                         std::string_view fileName);
    void SetStatePictures(std::string_view name, const std::string& folder,
                          std::string_view normalFile, std::string_view overFile,
                          std::string_view downFile, const TRect& rect,
                          std::string_view maskFile);
    void LinkControlArea(std::string_view name, std::string_view areaName);
    // Brings the surface in front of the other controls of its window.
    void BringImageToFront();
    // Takes the host's input back and shows this skin's buffer again, after another skin
    // that used the same host (a message box shown over this one) is gone.
    void RetakeHost();
    // Shapes the window from the Mask picture; false when there is no host or no region.
    bool SetWindowRegion(TColor transparentColor);

    // Pixels only while they can be seen. ReleasePictures frees the surface's decoded state
    // pictures and its back buffer (the host stops showing the buffer first); controls,
    // captions, state and what the picture slots show are kept, and every operation keeps
    // working while nothing is drawn. RestorePictures decodes the pictures again through
    // the same checks as at construction, shows the slots' pictures again and redraws the
    // whole surface; a picture that does not decode throws PictureError, and the surface
    // stays released (nothing half drawn is shown).
    void ReleasePictures();
    void RestorePictures();
    bool PicturesReleased() const { return Released_; }
    // The surface's size (the Normal picture's), also while released.
    int SurfaceWidth() const { return Width_; }
    int SurfaceHeight() const { return Height_; }
    // The owner has set the controls up (which are live, what pictures they show): from
    // now on the state pictures keep only the parts the live controls read, now and at
    // every restore. Controls may still stop being live, never start again, and what they
    // show (their areas, linked areas and own pictures) stays as it was set up.
    void KeepControlPartsOnly();

    // --- keyboard and assistive technology (skin_keyboard.cpp, skin_description.cpp) ---
    // The host hands keys and focus changes over while the surface has the keyboard focus.
    // Tab and Shift+Tab move the focus mark through the focus stops (live, enabled,
    // interactive controls) in reading order and answer false when it would leave the last
    // (first) one, so the host moves the focus on; with no stop at all the mark waits and
    // the key is taken. Space and Enter press the focused control, the arrows step sliders,
    // spin boxes and radio groups, Escape presses "BUTTON_CANCEL" or else "BUTTON_EXIT", the
    // Menu key presses a menu button; each does what the equivalent click does (the same
    // OnControlEvent). OnKey has the first say on every key.
    bool KeyPress(SkinKey key);
    void FocusIn(SkinFocusEntry entry);
    void FocusOut();
    // The control the focus mark is on (it stays while the surface lacks the focus, hidden).
    TSkinButton* FocusedControl() const { return Focused_; }
    bool FocusMarkShown() const { return FocusShown_ && Focused_ != nullptr; }
    // Puts the focus mark on the named control and asks the host for the keyboard focus
    // (a box opening on its first button, the page tab after a page switch). False when
    // the control is not a focus stop; nothing changes then.
    bool FocusControl(std::string_view name);
    // What assistive technology asks of a control, by name (false: no such live control,
    // disabled, or an action it does not have).
    bool Act(std::string_view name, SkinAction action);
    // The live controls in reading order (described as DescribeControl does).
    std::vector<SkinControlInfo> DescribeControls() const;
    std::optional<SkinControlInfo> DescribeControl(std::string_view name) const;
    // An owner's role for a control where the kind does not say it (labels, page tabs,
    // buttons that open a menu).
    void SetControlRole(std::string_view name, SkinControlRole role);
    // Owners' hooks: the first say on a key (true: taken), and the names of controls
    // (called with the description made from the control; it may change Name and Role).
    std::function<bool(TSkin&, SkinKey)> OnKey;
    std::function<void(const TSkinButton&, SkinControlInfo&)> OnDescribe;

    // --- drawing ---
    // While a write keeps the user out (the window takes no input), every control is drawn
    // as a disabled one (the Disable picture, a dimmed caption); the controls' own enabled
    // states stay as they are and are drawn again when the block ends.
    void SetBlocked(bool blocked);
    bool Blocked() const { return Blocked_; }
    void DrawControl(TSkinButton* control);
    void ShowBuffer(bool force);
    void RedrawAll();

    // --- state, read by owners, hosts and tests ---
    const std::vector<std::unique_ptr<TSkinButton>>& Controls() const { return Controls_; }
    const TBitmap* BackBuffer() const { return BackBuffer_.get(); }
    const TPictureParts* NormalImage() const { return NormalImage_.get(); }
    const TPictureParts* OverImage() const { return OverImage_.get(); }
    const TPictureParts* DownImage() const { return DownImage_.get(); }
    const TPictureParts* DisableImage() const { return DisableImage_.get(); }
    TPoint StartPosition() const { return StartPosition_; }
    // The window-shape picture as the description names it (folder + the Mask value).
    std::string MaskFile() const { return Folder_ + MaskName_; }
    bool Dragging() const { return Dragging_; }
    TSkinButton* CapturedControl() const { return CapturedControl_; }
    bool HoverTimerRunning() const { return TimerRunning_; }
    int ImageLeft() const { return Left_; }
    int ImageTop() const { return Top_; }

    ControlEvent OnControlEvent;

private:
    void LoadDescription(const IniFile& ini, Pictures pictures);
    bool UpdateArea(TSkinButton& c, THitArea& a, int x, int y, bool buttonDown, bool foreground);
    bool UpdateControl(TSkinButton& c, int x, int y, bool buttonDown, bool foreground);
    void ClickStep(bool buttonDown, bool foreground, int x, int y, bool& resetDue);
    void Fire(TSkinButton& c, bool buttonDown, bool foreground, bool& resetDue);
    // What a completed click on c does, by its kind (the click step's per-control part).
    void ClickControl(TSkinButton& c, bool buttonDown, bool foreground, int x, int y, bool& resetDue);
    // The callbacks a host gets at AttachInput.
    SkinInput InputOfThis();
    // Keyboard (skin_keyboard.cpp).
    std::vector<TSkinButton*> LiveInReadingOrder() const;
    bool IsFocusStop(const TSkinButton& c) const;
    SkinControlInfo Describe(const TSkinButton& c) const;
    void MoveFocusTo(TSkinButton* c);
    bool PressByKey(TSkinButton& c);
    bool StepByKey(TSkinButton& c, int step, bool visual);
    bool StepRadioGroup(TSkinButton& c, int step);
    void DrawFocusMarkOf(TSkinButton& c);
    SkinControlRole RoleOf(const TSkinButton& c) const;
    // Draws the control and shows the buffer if anything was drawn.
    void Redraw(TSkinButton* c);
    void CheckControl(TSkinButton* c, bool checked);
    const TPictureParts* StatePicture(const TSkinButton& c, const THitArea& a) const;
    // Enabled as drawn: the control's own state, unless the surface is blocked.
    bool DrawnEnabled(const TSkinButton& c) const { return c.Enabled && !Blocked_; }
    // The rectangles the live controls read from the state pictures.
    std::vector<TRect> ControlPartRects() const;
    void CutPicturesToControlParts();
    void DrawSlider(TSkinButton& c);
    void DrawArcFill(TSkinButton& c);
    void DrawCaption(TSkinButton& c);
    void DrawOwnPictures(TSkinButton& c);
    // Tells the painter that pictures were pasted over these areas of the back buffer
    // again (text there is gone), or that the whole buffer goes (ForgetBufferText).
    void TextCovered(std::initializer_list<TRect> areas);
    void ForgetBufferText();

    std::string Folder_;
    int Left_ = 0, Top_ = 0;
    int Width_ = 0, Height_ = 0;
    SkinHost* Host_ = nullptr;
    TextPainter* Painter_ = nullptr;
    std::unique_ptr<TPictureParts> NormalImage_, OverImage_, DownImage_, DisableImage_;
    bool KeepControlParts_ = false;
    std::unique_ptr<TBitmap> ThumbImage_;
    TColor ThumbTransparentColor_ = 0;
    bool TimerRunning_ = false;
    std::vector<std::unique_ptr<TSkinButton>> Controls_;
    TSkinButton* CapturedControl_ = nullptr;
    TPoint DragCursor_;
    bool Dragging_ = false;
    bool Dirty_ = false;
    std::string MaskName_;  // [SCREEN] Mask, as written
    // [SCREEN] Normal, Over, Down and Disable, as written; the description's file name.
    std::string PictureNames_[4];
    std::string DescriptionName_;
    bool Released_ = false;
    bool Blocked_ = false;
    // What each picture slot shows (control name, folder, file), shown again at a restore.
    struct SlotPicture {
        std::string Control, Folder, File;
    };
    std::vector<SlotPicture> SlotPictures_;
    // The controls' own state pictures as they were asked for (SetStatePictures).
    struct OwnPictureSet {
        std::string Control, Folder, Normal, Over, Down;
        TRect Rect;
        std::string Mask;
    };
    std::vector<OwnPictureSet> OwnPictures_;
    bool PutSlotPicture(const TSkinButton& c, const std::string& folder, std::string_view fileName);
    std::unique_ptr<TBitmap> BackBuffer_;
    // The controls' own pictures by "folder|file|width|height": one decoded copy of a file
    // that several controls show (a page's common background picture, over = down).
    std::map<std::string, std::weak_ptr<const TBitmap>> StatePictures_;
    TPoint StartPosition_{-1, -1};
    // The keyboard focus mark: on which control, and whether it is drawn (the surface has
    // the keyboard focus).
    TSkinButton* Focused_ = nullptr;
    bool FocusShown_ = false;
    std::map<std::string, SkinControlRole, std::less<>> Roles_;
};

}  // namespace quelvard
