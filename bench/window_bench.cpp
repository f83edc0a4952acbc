// SPDX-License-Identifier: GPL-3.0-or-later
// The window's commands on large input, on Qt's offscreen platform: from a
// click to the window repainted with the result. Message boxes are answered
// Yes at once; the clipboard is Qt's own.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "bench/sample_page.h"
#include "dialog/converter_dlg.h"
#include "dialog/control_ids.h"
#include "platform/message_box.h"
#include "platform/qt/native_dialog.h"
#include "platform/qt/qt_handles.h"
#include "platform/qt/text_box.h"

namespace {

class AnswerYes final : public afx::MessageBoxResponder {
public:
    int Show(HWND, const std::string&, const std::string&, UINT type) override {
        return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
    }
};

const std::string& Page(bool one_line) {
    static const std::string multi = quillvane::bench::MakeSamplePage();
    static const std::string line = quillvane::bench::ToOneLine(multi);
    return one_line ? line : multi;
}

// One open converter window for a benchmark.
class Window {
public:
    Window() {
        afx::SetMessageBoxResponder(&yes_);
        dlg_.Create();
        QApplication::processEvents();
    }
    ~Window() {
        dlg_.DestroyWindow();
        afx::SetMessageBoxResponder(nullptr);
    }
    afx::TextBox* Box(int id) { return qobject_cast<afx::TextBox*>(afx::qt::WidgetOf(dlg_.GetDlgItem(id)->GetSafeHwnd())); }
    void Press(int id) { qobject_cast<QAbstractButton*>(afx::qt::WidgetOf(dlg_.GetDlgItem(id)->GetSafeHwnd()))->click(); }
    // Everything the command changed, on the screen: the pending writes into
    // the boxes done, then the whole window painted at once.
    void Show() {
        QApplication::processEvents();
        afx::WindowOf(dlg_.native_window())->repaint();
    }
    CConverterDlg& dlg() { return dlg_; }

private:
    AnswerYes yes_;
    CConverterDlg dlg_;
};

// A window holding the page of `state`'s first argument (one line?), set to
// keep line breaks or (second argument 0) to re-wrap at 75, on the screen.
std::unique_ptr<Window> WindowReadyToConvert(const benchmark::State& state) {
    auto w = std::make_unique<Window>();
    if (state.range(1) == 0) w->Press(IDC_PRESERVE_BREAKS);
    w->Box(IDC_HTML_CODE)->SetBytes(Page(state.range(0) != 0));
    w->Show();
    return w;
}

std::string ConvertLabel(const benchmark::State& state) {
    return std::string(state.range(0) ? "one line" : "multi-line") +
           (state.range(1) ? ", line breaks kept" : ", width 75");
}

// args: one line?, keep line breaks?
void BM_ConvertUntilShown(benchmark::State& state) {
    const std::string& page = Page(state.range(0) != 0);
    const std::unique_ptr<Window> ready = WindowReadyToConvert(state);
    Window& w = *ready;
    for (auto _ : state) {
        state.PauseTiming();
        w.Box(IDC_ASP_CODE)->SetBytes("");  // a preview to fill, as at first
        w.Show();
        state.ResumeTiming();
        w.Press(IDC_CONVERT);
        w.Show();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
    state.SetLabel(ConvertLabel(state));
}
BENCHMARK(BM_ConvertUntilShown)
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The baseline of the one above: the code that CONVERT writes set into the
// preview alone and shown, so CONVERT's cost reads as a ratio to it.
// args: one line?, keep line breaks?
void BM_SetPreviewUntilShown(benchmark::State& state) {
    const std::unique_ptr<Window> ready = WindowReadyToConvert(state);
    Window& w = *ready;
    w.Press(IDC_CONVERT);
    const std::string code = w.Box(IDC_ASP_CODE)->Bytes();
    for (auto _ : state) {
        state.PauseTiming();
        w.Box(IDC_ASP_CODE)->SetBytes("");
        w.Show();
        state.ResumeTiming();
        w.Box(IDC_ASP_CODE)->SetBytes(code);
        w.Show();
    }
    state.SetLabel(ConvertLabel(state));
}
BENCHMARK(BM_SetPreviewUntilShown)
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same from a window just opened, whose boxes have measured nothing yet:
// the first conversion a user sees. args: one line?, keep line breaks?
void BM_ConvertUntilShownFirstTime(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Window> w = WindowReadyToConvert(state);
        state.ResumeTiming();
        w->Press(IDC_CONVERT);
        w->Show();
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    state.SetLabel(ConvertLabel(state));
}
BENCHMARK(BM_ConvertUntilShownFirstTime)
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// args: direction (1 from the controls, 0 to them), one line?
void BM_Exchange500KB(benchmark::State& state) {
    const std::string& page = Page(state.range(1) != 0);
    Window w;
    w.Box(IDC_HTML_CODE)->SetBytes(page);
    w.dlg().UpdateData(TRUE);
    for (auto _ : state) w.dlg().UpdateData(state.range(0) ? TRUE : FALSE);
    state.SetLabel(state.range(0) ? "from the controls" : "to the controls");
}
BENCHMARK(BM_Exchange500KB)->ArgsProduct({{1, 0}, {0, 1}})->Unit(benchmark::kMillisecond);

// An option click with 500 KB in both boxes. arg: the control clicked.
void BM_OptionClick(benchmark::State& state) {
    const int id = static_cast<int>(state.range(0));
    Window w;
    w.Box(IDC_HTML_CODE)->SetBytes(Page(false));
    w.Press(IDC_CONVERT);
    const std::string result = w.Box(IDC_ASP_CODE)->Bytes();
    for (auto _ : state) {
        state.PauseTiming();
        if (w.Box(IDC_ASP_CODE)->Length() == 0) w.Box(IDC_ASP_CODE)->SetBytes(result);
        w.Show();
        state.ResumeTiming();
        w.Press(id);
        w.Show();
    }
    state.SetLabel(id == IDC_PRESERVE_BREAKS    ? "Preserve Line Breaks"
                   : id == IDC_USE_DEFAULT_NAME ? "Use Default ASP String Name"
                   : id == IDC_METHOD_STRING    ? "ASP String"
                                                : "Response Write()");
}
BENCHMARK(BM_OptionClick)
    ->Arg(IDC_PRESERVE_BREAKS)
    ->Arg(IDC_USE_DEFAULT_NAME)
    ->Arg(IDC_METHOD_STRING)
    ->Arg(IDC_METHOD_WRITE)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// COPY CODE with 500 KB in both boxes.
void BM_CopyCode(benchmark::State& state) {
    Window w;
    w.Box(IDC_HTML_CODE)->SetBytes(Page(false));
    w.Box(IDC_ASP_CODE)->SetBytes(Page(false));
    w.Show();
    for (auto _ : state) {
        w.Press(IDC_COPY_CODE);
        w.Show();
    }
}
BENCHMARK(BM_CopyCode)->Unit(benchmark::kMillisecond)->UseRealTime();

// "Paste ASP Code as HTML" with the code Quillvane makes of the page on the
// clipboard (up to 1.2 MB of code), into an empty HTML box, until shown.
// args: one line?, method (0 ASP string, 1 Response.Write).
void BM_PasteAspAsHtml(benchmark::State& state) {
    Window w;
    if (state.range(1) == 1) w.Press(IDC_METHOD_WRITE);
    w.Box(IDC_HTML_CODE)->SetBytes(Page(state.range(0) != 0));
    w.Press(IDC_CONVERT);
    const std::string code = w.Box(IDC_ASP_CODE)->Bytes();
    QGuiApplication::clipboard()->setText(QString::fromStdString(code));
    for (auto _ : state) {
        state.PauseTiming();
        w.Box(IDC_HTML_CODE)->SetBytes("");
        w.Show();
        state.ResumeTiming();
        w.dlg().OnPasteAspAsHtml();
        w.Show();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * code.size()));
    state.SetLabel(std::string(state.range(0) ? "one line" : "multi-line") +
                   (state.range(1) ? ", Response.Write code" : ", ASP string code"));
}
BENCHMARK(BM_PasteAspAsHtml)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
