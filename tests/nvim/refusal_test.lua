-- SPDX-License-Identifier: GPL-3.0-or-later
-- What stops a command: the buffer keeps every byte and stays unmodified,
-- and the message says why, a refusal of the way back at the buffer's line.
-- The size questions: headless, Neovim's dialog answers with its default,
-- No; the option yes answers Yes without asking.
local t = dofile(os.getenv('QUILLVANE_TEST_DIR') .. '/harness.lua')
local quillvane = require('quillvane')

local a_line = function(bytes)  -- one line of that many bytes with its LF
  return string.rep('a', bytes - 1) .. '\n'
end

for _, case in ipairs({
  { what = 'code the way back cannot read, at the buffer line',
    bytes = 'one\ntwo\n<%\nResponse.Write Request("x")\n%>\nsix\n', keys = '3GVjj:QuillvaneReverse<CR>',
    says = 'Quillvane: line 4, column 16: the page reads Request(...), which only a server request can give' },
  { what = 'a dos buffer: the same line', ff = 'dos',
    bytes = 'one\r\n<% x = 1\r\nResponse.Write Request("x") %>\r\n', keys = '2GVj:QuillvaneReverse<CR>',
    says = 'Quillvane: line 3, column 16: the page reads Request(...)' },
  { what = 'an include, with no folder to read it from',
    bytes = 'a\n<!--#include file="head.inc"-->\n', keys = ':%QuillvaneReverse<CR>',
    says = 'Quillvane: line 2, column ' },
  { what = 'an invalid string name',
    bytes = '<p>a</p>\n', keys = ':QuillvaneString 1x<CR>',
    says = "Quillvane: invalid --name '1x': use letters and '_' only" },
  { what = 'an invalid width', options = { width = 0 },
    bytes = '<p>a</p>\n', keys = ':QuillvaneWrite<CR>',
    says = "Quillvane: invalid --width '0': use a number from 1 to 1000" },
  { what = 'a size question answered No', bytes = a_line(100001), keys = ':QuillvaneWrite<CR>',
    says = 'Quillvane: nothing converted' },
  { what = 'the second size question answered No', bytes = a_line(250001), keys = ':QuillvaneString<CR>',
    says = 'Quillvane: nothing converted' },
  { what = 'too big, even with yes', options = { yes = true }, bytes = a_line(500001), keys = ':QuillvaneWrite<CR>',
    says = 'Quillvane: the input is over 500,000 bytes; nothing converted' },
  { what = 'a buffer that cannot be changed', modifiable = false, bytes = '<p>a</p>\n',
    keys = ':QuillvaneWrite<CR>', says = "Quillvane: the buffer cannot be changed ('modifiable' is off)" },
  { what = 'no program', options = { cli = 'quillvane-cli-missing' }, bytes = '<p>a</p>\n',
    keys = ':QuillvaneWrite<CR>', says = 'Quillvane: cannot run quillvane-cli-missing' },
}) do
  quillvane.setup(case.options)
  local path = t.edit(case.bytes, case.ff or 'unix')
  vim.bo.modifiable = case.modifiable ~= false
  t.type(case.keys)
  t.check(not vim.bo.modified, case.what .. ': the buffer is modified')
  t.equal(t.saved(path), case.bytes, case.what .. ': the file')
  local messages = t.messages()
  t.check(messages:find(case.says, 1, true) ~= nil, case.what .. ': the message is\n' .. messages)
  t.check(select(2, messages:gsub('Quillvane: ', '')) == 1, case.what .. ': not one message:\n' .. messages)
end

-- Up to the first size, no question; over it, Yes from the option.
for _, case in ipairs({
  { bytes = 100000, options = {} },
  { bytes = 100001, options = { yes = true } },
  { bytes = 250001, options = { yes = true } },
}) do
  quillvane.setup(case.options)
  local path = t.edit(a_line(case.bytes), 'unix')
  t.type(':QuillvaneWrite<CR>')
  local saved = t.saved(path)
  local start = '<% \nResponse.Write("aaa'
  t.check(saved:sub(1, #start) == start, case.bytes .. ' bytes converted: ' .. saved:sub(1, 60))
  t.equal(t.messages(), '', case.bytes .. ' bytes: no message')
end

t.finish()
