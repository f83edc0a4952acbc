// SPDX-License-Identifier: GPL-3.0-or-later
// quillvane.exe's CONVERT of the 490 KB one-line page until the preview shows
// it, against setting the same code into the preview alone (the cost of
// showing it at all): both timed on the real window under the Win32 backend,
// each the median of several runs, and their ratio. A benchmark, run by hand
// (under Wine: wine win32_convert_bench.exe), never by the tests.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/program_resources.h"
#include "bench/sample_page.h"
#include "dialog/control_ids.h"
#include "dialog/converter_dlg.h"
#include "platform/message_box.h"
#include "platform/win_app.h"
#include "platform/win32/native_dialog.h"

namespace {

class AnswerYes final : public afx::MessageBoxResponder {
public:
    int Show(HWND, const std::string&, const std::string&, UINT type) override {
        return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    }
};

// Everything waiting handled, then the window painted now.
void Show(CConverterDlg& dlg) {
    auto* window = dynamic_cast<afx::win32::Win32Dialog*>(dlg.native_window());
    window->host().PumpWaiting();
    RedrawWindow(dlg.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    window->host().PumpWaiting();
}

double MedianMs(int runs, const std::function<void()>& prepare, const std::function<void()>& timed) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        timed();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int status = 0;
    const auto system = afx::StartWindowSystem(argc, argv, "quillvane", &status);
    if (!system) return status;
    RegisterProgramResources();
    CWinApp app;
    AnswerYes yes;
    afx::SetMessageBoxResponder(&yes);
    CConverterDlg dlg;
    if (!dlg.Create()) return 1;
    const std::string page = quillvane::bench::ToOneLine(quillvane::bench::MakeSamplePage());
    afx::ControlAdapter& html = dlg.GetDlgItem(IDC_HTML_CODE)->adapter();
    afx::ControlAdapter& preview = dlg.GetDlgItem(IDC_ASP_CODE)->adapter();
    html.WriteText(page);
    Show(dlg);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    const double convert = MedianMs(
        runs, [&] { preview.WriteText(""), Show(dlg); },
        [&] {
            dlg.OnCommand(IDC_CONVERT);
            Show(dlg);
        });
    const std::string code = preview.ReadText();
    const double set_only = MedianMs(
        runs, [&] { preview.WriteText(""), Show(dlg); },
        [&] {
            preview.WriteText(code);
            Show(dlg);
        });
    std::printf("page %zu bytes, code %zu bytes, %d runs each (medians)\n", page.size(), code.size(), runs);
    std::printf("CONVERT until shown:       %9.1f ms\n", convert);
    std::printf("the code set into preview: %9.1f ms\n", set_only);
    std::printf("ratio:                     %9.2f\n", convert / set_only);
    dlg.DestroyWindow();
    afx::SetMessageBoxResponder(nullptr);
    return 0;
}
