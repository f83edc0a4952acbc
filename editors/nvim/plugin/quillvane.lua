-- SPDX-License-Identifier: GPL-3.0-or-later
-- The commands of the Quillvane plugin: each works on a range of lines, the
-- current line when none is given (see :help quillvane).
if vim.g.loaded_quillvane then
  return
end
vim.g.loaded_quillvane = true

local function command(name, run, nargs)
  vim.api.nvim_create_user_command(name, function(args)
    local given = args.args ~= '' and args.args or nil
    require('quillvane').run(run, args.line1, args.line2, given)
  end, { range = true, nargs = nargs, desc = 'Quillvane: ' .. run })
end

command('QuillvaneWrite', 'write', 0)
command('QuillvaneString', 'string', '?')
command('QuillvaneReverse', 'reverse', '?')
