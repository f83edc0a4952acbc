// SPDX-License-Identifier: GPL-3.0-or-later
// The converter window: binds the conversion state to the controls, runs the
// engine behind CONVERT, and handles the other commands and option clicks.
#pragma once

#include <string>

#include "dialog/convert_command.h"
#include "platform/dialog.h"

// Where a minimised window's icon goes: centred in a client area of the
// given size, rounding as C's integer division does (toward zero).
POINT MinimisedIconPosition(int client_width, int client_height, int icon_cx, int icon_cy);

class CConverterDlg : public CDialog, public CConvertCommand {
public:
    CConverterDlg();
    ~CConverterDlg() override;

    HICON m_hIcon;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void SetStatus(std::string text) override;

    // Commands.
    void OnClear();
    void OnCopyCode();
    // The HTML box's "Paste ASP Code as HTML" (context menu, Ctrl+Shift+V).
    void OnPasteAspAsHtml();
    // Option interlocks.
    void OnPreserveLineBreaks();
    void OnUseDefaultName();
    void OnMethodString();
    void OnMethodResponseWrite();

    // Tool tips and the icon.
    BOOL OnToolTipNeedText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
    void OnPaint() override;

protected:
    const afx::MessageMap& GetMessageMap() const override;
    void SetUpHighlighting();
    void SetUpPasteAspAsHtml();

    // The engine's host operations, on this window.
    void ExchangeFromControls() override;
    void ExchangeToControls() override;
    void Warn(const std::string& text, const std::string& caption) override;
    int Ask(const std::string& text, const std::string& caption) override;
};
