// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program_resources.h"

#include "dialog/control_ids.h"
#include "platform/resource_registry.h"
#include "platform/window_system.h"
#include "quillvane/version.h"

// Each defines a static array named after its file: quillvane_32_xpm, ...
#include "app/res/logo.xpm"
#include "app/res/quillvane_16.xpm"
#include "app/res/quillvane_32.xpm"

namespace {

struct StringResource {
    int id;
    const char* text;
};

// The string table: the tool tips, keyed by the id of the control each one
// describes.
constexpr StringResource kStrings[] = {
    {IDC_CONVERT, "Convert code to ASP"},
    {IDC_CLEAR, "Clear code"},
    {IDC_COPY_CODE, "Copy the ASP code to the clipboard"},
    {IDC_STRING_NAME, "Name of the ASP string"},
    {IDC_USE_DEFAULT_NAME, "Customize the ASP string"},
    {IDC_PRESERVE_BREAKS, "Perserve HTML Line breaks"},
    {IDC_STRIP_WHITESPACE, "Remove extra spaces and tabs between tags"},
    {IDC_CHARS_PER_LINE, "Lines will be longer than this number (line breaks at closing tags)"},
    {IDC_METHOD_STRING, "Assign the HTML code to an ASP string"},
    {IDC_METHOD_WRITE, "Response.Write() the HTML code"},
    {IDC_ADD_DELIMITERS, "Include ASP delimiters"},
};

}  // namespace

void RegisterProgramResources() {
    afx::Resources& resources = afx::ProgramResources();
    // Largest first: the size the window asks for on usual displays.
    resources.icons[IDR_MAINFRAME] = {quillvane_32_xpm, quillvane_16_xpm};
    resources.bitmaps[IDB_LOGO] = logo_xpm;
    for (const StringResource& entry : kStrings) resources.strings[entry.id] = entry.text;
}

void DescribeApplication() {
    afx::ApplicationIdentity identity;
    identity.version = std::string(quillvane::version::kVersion);
    identity.organisation = "Quillvane";
    identity.domain = "quillvane.github.io";
    identity.desktop_entry = kDesktopEntryId;
    afx::DescribeApplication(identity);
}
