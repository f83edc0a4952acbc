// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialog.h"

#include <cstring>
#include <exception>
#include <new>

#include "platform/message_box.h"
#include "platform/win_app.h"

namespace {

// Every bit of `s` must be present, so a style of several bits matches only as a whole: styles 0x1
// do not have 0x9.
bool Has(const afx::ControlTemplate& c, uint32_t s) { return (c.styles & s) == s; }

// The right and bottom edges lie outside, so of two rectangles that share an edge only one holds a
// point on it.
bool Contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

CDialog::CDialog(const afx::DialogTemplate& dialog_template) : template_(dialog_template) {}

CDialog::~CDialog() = default;

HWND CDialog::GetSafeHwnd() const { return window_ ? window_->Handle() : nullptr; }

// Wrappers are keyed by id but bound by template index, the number the backend knows a control by.
// Where an id repeats, the later control replaces the earlier one in the map.
bool CDialog::BuildWindow() {
    window_ = afx::CreateNativeDialog(*this);
    if (!window_) return false;
    for (std::size_t i = 0; i < template_.controls.size(); ++i) {
        const int id = template_.controls[i].id;
        if (id != -1) controls_[id] = std::make_unique<CWnd>(window_->Control(i), id);
    }
    return true;
}

BOOL CDialog::Create() {
    // Reset before OnInitDialog runs, because that may already call EndDialog, and DoModal reads
    // the flag afterwards.
    ended_ = false;
    if (!BuildWindow()) return FALSE;
    const BOOL focus_first = OnInitDialog();
    window_->Show();
    // An OnInitDialog that has set the focus itself returns FALSE to keep it.
    if (focus_first) FocusFirstTabStop();
    return TRUE;
}

int CDialog::DoModal() {
    if (!Create()) return -1;
    // A dialog ended during OnInitDialog never enters the loop; its recorded code is returned
    // directly.
    const int code = ended_ ? end_code_ : window_->RunModal();
    DestroyWindow();
    return code;
}

void CDialog::FocusFirstTabStop() {
    for (const afx::ControlTemplate& c : template_.controls) {
        CWnd* control = GetDlgItem(c.id);
        if (control && Has(c, WS_TABSTOP) && control->IsWindowEnabled()) {
            control->SetFocus();
            return;
        }
    }
}

void CDialog::EnableToolTips(BOOL enable) {
    if (window_) window_->EnableToolTips(enable != FALSE);
}

CWnd* CDialog::ToolTipHitTest(POINT pos) const {
    for (const afx::ControlTemplate& c : template_.controls) {
        // Compares the low 16 bits, so both -1 and 65535 are passed over.
        if ((c.id & 0xFFFF) == 0xFFFF) continue;
        CWnd* control = GetDlgItem(c.id);
        if (control && control->adapter().IsVisible() && Contains(control->adapter().Rect(), pos)) {
            return control;
        }
    }
    return nullptr;
}

std::string CDialog::ToolTipText(CWnd* control) {
    TOOLTIPTEXTA request{};
    request.hdr.idFrom = static_cast<uintptr_t>(control->GetDlgCtrlID());
    request.hdr.code = TTN_NEEDTEXTA;
    // A handler may fill szText or point lpszText at a text of its own; both are read back through
    // lpszText.
    request.lpszText = request.szText;
    request.uFlags = TTF_IDISHWND;
    LRESULT result = 0;
    if (OnNotify(0, &request.hdr, &result) && request.lpszText != nullptr) {
        // The length is capped at the 80 bytes of szText, so a buffer filled to the end without a
        // terminator is not read past.
        std::string text(request.lpszText, strnlen(request.lpszText, sizeof request.szText));
        if (!text.empty()) return text;
    }
    return control->adapter().TextCut() ? control->adapter().ReadText() : std::string();
}

BOOL CDialog::OnNotify(UINT sender, NMHDR* hdr, LRESULT* result) {
    const afx::MessageMap::NotifyHandler* handler = GetMessageMap().FindNotify(hdr->code, sender);
    return handler ? (*handler)(*this, sender, hdr, result) : FALSE;
}

void CDialog::OnPaint() { Default(); }

void CDialog::Default() {
    if (window_) window_->DefaultPaint();
}

BOOL CDialog::IsIconic() const { return window_ && window_->IsMinimised() ? TRUE : FALSE; }

void CDialog::GetClientRect(RECT* rect) const { *rect = window_ ? window_->ClientRect() : RECT{0, 0, 0, 0}; }

void CDialog::SetIcon(HICON icon, BOOL big) {
    if (window_) window_->SetIcon(icon, big != FALSE);
}

void CDialog::DestroyWindow() {
    // The application must not keep a pointer to a main window that is going away.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
    // The wrappers were made from the window's controls, so they are released before the window.
    controls_.clear();
    window_.reset();
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    // A refused value leaves the dialog open, with the focus where the exchange put it.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int result) {
    // The result is recorded even when there is no window or no loop is running, so DoModal can
    // still return it.
    ended_ = true;
    end_code_ = result;
    if (window_) window_->End(result);
}

BOOL CDialog::UpdateData(BOOL save_and_validate) {
    // Without controls there is nothing to exchange; FALSE also keeps OnOK from ending the dialog.
    if (!window_) return FALSE;
    CDataExchange dx(this, save_and_validate);
    DoDataExchange(&dx);
    return dx.Failed() ? FALSE : TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

CWnd* CDialog::GetDlgItem(int id) const {
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second.get();
}

int CDialog::MessageBox(const std::string& text, const std::string& caption, UINT type) {
    return afx::ShowMessageBox(GetSafeHwnd(), text, caption.empty() ? AfxGetAppName() : caption,
                               type);
}

const afx::MessageMap& CDialog::GetMessageMap() const {
    // With no entries, commands fall through to IDOK, IDCANCEL and the application, and
    // notifications go unhandled.
    static const afx::MessageMap empty;
    return empty;
}

BOOL CDialog::OnCommand(int id) {
    // The window system calls this from its event loop or dialog procedure,
    // which an exception must not unwind.
    std::exception_ptr error;
    try {
        return DispatchCommand(id);
    } catch (...) {
        error = std::current_exception();
    }
    // The saved exception is rethrown inside a second try, so that a failure while building the
    // text or showing the box is caught too.
    try {
        std::string text;
        try {
            std::rethrow_exception(error);
        } catch (const std::bad_alloc&) {
            text = afx::kCommandOutOfMemoryText;
        } catch (const std::exception& e) {
            text = afx::CommandFailedText(e.what());
        } catch (...) {
            text = afx::CommandFailedText("unknown");
        }
        MessageBox(text, {}, MB_OK | MB_ICONERROR);
    } catch (...) {
        // Not even the box could be shown: the command has ended all the same.
    }
    return TRUE;
}

BOOL CDialog::DispatchCommand(int id) {
    // The map comes first, so an entry for IDOK or IDCANCEL takes the place of OnOK or OnCancel.
    if (const afx::MessageMap::Handler* handler = GetMessageMap().Find(id)) {
        (*handler)(*this);
        return TRUE;
    }
    if (id == IDOK) {
        OnOK();
        return TRUE;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return TRUE;
    }
    if (CWinApp* app = AfxGetApp()) return app->OnCommand(id);
    return FALSE;
}

void CPaintDC::EraseBackground() {
    if (window_) window_->EraseBackground();
}

BOOL CPaintDC::DrawIcon(int x, int y, HICON icon) {
    if (window_ == nullptr || icon == nullptr) return FALSE;
    window_->DrawIcon(x, y, icon);
    return TRUE;
}
