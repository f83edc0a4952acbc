// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog built from a template: the window system's backend creates the
// window and its controls (window_system.h); the dialog routes their
// commands to member functions through its message map, and runs the data
// exchange. DoModal runs it modally; Create opens it without a loop of its
// own, for code that drives it (tests, benchmarks).
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/afx_types.h"
#include "platform/data_exchange.h"
#include "platform/dialog_template.h"
#include "platform/window_system.h"
#include "platform/wnd.h"

namespace afx {

// Command id -> handler, and (notification code, sender id) -> handler.
// Built from member-function pointers of the dialog.
class MessageMap {
public:
    using Handler = std::function<void(CDialog&)>;
    using NotifyHandler = std::function<BOOL(CDialog&, UINT, NMHDR*, LRESULT*)>;

    template <class T>
    static MessageMap Of(std::initializer_list<std::pair<int, void (T::*)()>> entries) {
        MessageMap map;
        for (const auto& entry : entries) {
            void (T::*member)() = entry.second;
            map.handlers_.emplace(entry.first,
                                  [member](CDialog& d) { (static_cast<T&>(d).*member)(); });
        }
        return map;
    }
    // Adds an ON_NOTIFY_EX entry: `code` from the window with id `sender`.
    template <class T>
    MessageMap& Notify(UINT code, UINT sender, BOOL (T::*member)(UINT, NMHDR*, LRESULT*)) {
        notify_handlers_.emplace(std::make_pair(code, sender),
                                 [member](CDialog& d, UINT id, NMHDR* hdr, LRESULT* result) {
                                     return (static_cast<T&>(d).*member)(id, hdr, result);
                                 });
        return *this;
    }
    const Handler* Find(int id) const {
        auto it = handlers_.find(id);
        return it == handlers_.end() ? nullptr : &it->second;
    }
    const NotifyHandler* FindNotify(UINT code, UINT sender) const {
        auto it = notify_handlers_.find(std::make_pair(code, sender));
        return it == notify_handlers_.end() ? nullptr : &it->second;
    }

private:
    std::map<int, Handler> handlers_;
    std::map<std::pair<UINT, UINT>, NotifyHandler> notify_handlers_;
};

// What the box says when a command stops with an exception.
inline constexpr const char* kCommandOutOfMemoryText =
    "There was not enough memory to finish the command. The window stays open, and its boxes keep "
    "the text they had.";
inline std::string CommandFailedText(const std::string& what) {
    return "The command stopped with an error (" + what +
           "). The window stays open, and its boxes keep the text they had.";
}
}  // namespace afx

class CDialog {
public:
    explicit CDialog(const afx::DialogTemplate& dialog_template);
    virtual ~CDialog();
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Creates the window, runs it until EndDialog, destroys it; returns the
    // end code, or -1 when the window cannot be created.
    int DoModal();
    // Creates and shows the window without running a loop; FALSE on failure.
    BOOL Create();
    void DestroyWindow();

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    void EndDialog(int result);

    BOOL UpdateData(BOOL save_and_validate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    CWnd* GetDlgItem(int id) const;
    // A modal box owned by the dialog; an empty caption is the app's title.
    int MessageBox(const std::string& text, const std::string& caption = {}, UINT type = MB_OK);

    // Routes a command: the dialog's map first, then IDOK/IDCANCEL, then the
    // application. TRUE when something handled it. A command that throws
    // ends there: a box says so (afx::kCommandOutOfMemoryText, or
    // afx::CommandFailedText), and the window stays open as the command left
    // it, the exception going no further.
    BOOL OnCommand(int id);
    // Routes a notification through the map; FALSE when nothing handled it.
    BOOL OnNotify(UINT sender, NMHDR* hdr, LRESULT* result);

    // Tool tips: while enabled, resting the pointer on a control asks the
    // dialog for its text (TTN_NEEDTEXTA from sender 0) each time a tip is due.
    void EnableToolTips(BOOL enable = TRUE);
    // The control a tool tip at `pos` (client coordinates) belongs to: the
    // first visible control in template order whose rectangle holds the
    // point, passing over controls with id -1. Null when there is none.
    CWnd* ToolTipHitTest(POINT pos) const;
    // Asks the dialog for the tip of a control. Where it gives none, a static
    // text too narrow for its text (a long status message) shows that whole
    // text as its tip. Empty when there is no tip.
    std::string ToolTipText(CWnd* control);

    // Painting: the window's paint requests come here; Default() paints the
    // dialog as usual.
    virtual void OnPaint();
    void Default();
    BOOL IsIconic() const;
    void GetClientRect(RECT* rect) const;
    // The window's big or small icon (WM_SETICON with ICON_BIG or ICON_SMALL).
    void SetIcon(HICON icon, BOOL big);

    HWND GetSafeHwnd() const;
    // The backend's window; null while the dialog has none.
    afx::NativeDialog* native_window() const { return window_.get(); }
    const afx::DialogTemplate& dialog_template() const { return template_; }
    bool ended() const { return ended_; }
    int end_code() const { return end_code_; }

protected:
    virtual const afx::MessageMap& GetMessageMap() const;

private:
    BOOL DispatchCommand(int id);
    bool BuildWindow();
    void FocusFirstTabStop();

    const afx::DialogTemplate& template_;
    std::unique_ptr<afx::NativeDialog> window_;
    std::map<int, std::unique_ptr<CWnd>> controls_;
    bool ended_ = false;
    int end_code_ = 0;
};

// Painting inside OnPaint, on the dialog's window.
class CPaintDC {
public:
    explicit CPaintDC(CDialog* dialog) : window_(dialog->native_window()) {}
    // Clears the client area (the minimised window's background).
    void EraseBackground();
    // Draws `icon` at its standard size with its top left corner at (x, y).
    BOOL DrawIcon(int x, int y, HICON icon);

private:
    afx::NativeDialog* window_;
};
