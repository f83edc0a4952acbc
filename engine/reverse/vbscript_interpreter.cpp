// SPDX-License-Identifier: GPL-3.0-or-later
// The interpreter's interface: the page's pieces are handed over in order,
// lexed as they come, then parsed and run as one script.
#include "engine/reverse/vbscript_interpreter.h"

#include "engine/reverse/vbscript_program.h"

namespace quillvane {

VbInterpreter::VbInterpreter() : program_(std::make_unique<VbProgram>()) {}
VbInterpreter::~VbInterpreter() = default;

void VbInterpreter::AddFile(std::size_t index, std::string_view name, std::string_view text) {
    if (program_->files.size() <= index) program_->files.resize(index + 1);
    program_->files[index] = SourceText{std::string(name), text};
    // About a token every eight bytes in the code this tool writes.
    program_->tokens.reserve(program_->tokens.size() + text.size() / 8);
}

void VbInterpreter::AddText(std::size_t file, std::size_t begin, std::size_t end) {
    VbProgram& p = *program_;
    p.Push(TokKind::kLineEnd, static_cast<uint32_t>(file), begin, begin);
    p.Push(TokKind::kText, static_cast<uint32_t>(file), begin, end);
    p.Push(TokKind::kLineEnd, static_cast<uint32_t>(file), end, end);
}

void VbInterpreter::AddCode(std::size_t file, std::size_t begin, std::size_t end, bool in_block) {
    VbProgram& p = *program_;
    p.Push(TokKind::kLineEnd, static_cast<uint32_t>(file), begin, begin);
    p.Lex(static_cast<uint32_t>(file), begin, end, in_block, true);
    p.Push(TokKind::kLineEnd, static_cast<uint32_t>(file), end, end);
}

void VbInterpreter::AddExpression(std::size_t file, std::size_t begin, std::size_t end) {
    VbProgram& p = *program_;
    p.Push(TokKind::kLineEnd, static_cast<uint32_t>(file), begin, begin);
    p.Push(TokKind::kWrite, static_cast<uint32_t>(file), begin, begin);
    p.Lex(static_cast<uint32_t>(file), begin, end, true, false);
    p.Push(TokKind::kLineEnd, static_cast<uint32_t>(file), end, end);
}

void VbInterpreter::AddScript(std::size_t file, std::size_t begin, std::size_t end, std::size_t at) {
    VbProgram& p = *program_;
    const std::string_view code = p.files[file].text.substr(begin, end - begin);
    if (code.find("<%") != std::string_view::npos || code.find("%>") != std::string_view::npos) {
        p.Refuse(static_cast<uint32_t>(file), at, "'<%' or '%>' inside a server-side script is not understood");
    }
    p.Push(TokKind::kLineEnd, static_cast<uint32_t>(file), at, at);
    p.Push(TokKind::kScript, static_cast<uint32_t>(file), at, at);
    p.Push(TokKind::kLineEnd, static_cast<uint32_t>(file), begin, begin);
    p.Lex(static_cast<uint32_t>(file), begin, end, false, true);
    p.Push(TokKind::kLineEnd, static_cast<uint32_t>(file), end, end);
    p.Push(TokKind::kScriptEnd, static_cast<uint32_t>(file), end, end);
    p.Push(TokKind::kLineEnd, static_cast<uint32_t>(file), end, end);
}

void VbInterpreter::Run() {
    VbProgram& p = *program_;
    p.ParseScript();
    p.Execute();
    for (const std::string& name : p.global_order) {
        const Var& v = p.globals[p.global_index[name]];
        VbVariable out;
        out.name = v.shown;
        out.declared = v.declared;
        out.assigned = v.assigned && (v.value.type == VbType::kString || v.value.type == VbType::kEmpty);
        if (out.assigned) {
            out.value = std::move(p.globals[p.global_index[name]].value.text);
        }
        out.first_file = v.first_file;
        out.first_assignment = v.first_at;
        p.variables.push_back(std::move(out));
    }
}

bool VbInterpreter::Wrote() const { return program_->wrote; }
std::string& VbInterpreter::Written() { return program_->written; }
std::vector<VbVariable>& VbInterpreter::Variables() { return program_->variables; }

}  // namespace quillvane

