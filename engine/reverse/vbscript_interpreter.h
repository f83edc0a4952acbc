// SPDX-License-Identifier: GPL-3.0-or-later
// The interpreter the reverse engine runs every page and bare code through: VBScript's
// statements (If, Select Case, the loops, Const, arrays, Sub and Function),
// its values and operators, and its deterministic built-in functions. The
// page's pieces are handed over in order (text, code blocks, <%= %>
// expressions, across included files); Run() then reads them as one script,
// defines every procedure first (they are callable from anywhere in the
// page, as in VBScript) and executes it. Whatever needs a server request,
// a session, the clock or chance is refused by name; VBScript's runtime errors
// are refused with VBScript's own description; loops and recursion are
// bounded. Every refusal is a ReverseError placed in its file.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>


namespace quillvane {

// A variable of the script as the caller sees it after the run.
struct VbVariable {
    std::string name;         // as first written
    std::string value;        // set when assigned
    bool declared = false;    // named by Dim
    bool assigned = false;    // its final value is a string a statement gave it
    std::size_t first_file = 0;        // the file and offset of its first assignment
    std::size_t first_assignment = 0;
};

struct VbProgram;

class VbInterpreter {
public:
    VbInterpreter();
    ~VbInterpreter();

    // A file the pieces come from; `index` as the caller numbers them.
    void AddFile(std::size_t index, std::string_view name, std::string_view text);
    void AddText(std::size_t file, std::size_t begin, std::size_t end);
    void AddCode(std::size_t file, std::size_t begin, std::size_t end, bool in_block);
    void AddExpression(std::size_t file, std::size_t begin, std::size_t end);
    // The code of a <script runat="server"> block that opens at `at`: only
    // Sub and Function definitions are read there.
    void AddScript(std::size_t file, std::size_t begin, std::size_t end, std::size_t at);
    // Reads the pieces as one script and runs it.
    void Run();

    bool Wrote() const;
    std::string& Written();
    // The script's variables, in the order first named: a variable counts as
    // assigned when a statement gave it a value and that value is a string.
    std::vector<VbVariable>& Variables();

private:
    std::unique_ptr<VbProgram> program_;
};

}  // namespace quillvane
