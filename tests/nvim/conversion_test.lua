-- SPDX-License-Identifier: GPL-3.0-or-later
-- The three commands on a range selected with V, in a unix and a dos buffer:
-- the file on disk holds quillvane-cli's bytes with the buffer's line ends,
-- and the lines around the range as they were.
local t = dofile(os.getenv('QUILLVANE_TEST_DIR') .. '/harness.lua')

local eol = { unix = '\n', dos = '\r\n' }
local function with_eol(bytes, fileformat)
  return (bytes:gsub('\r\n', eol[fileformat]))
end

-- Exact bytes: the generated code between unchanged lines.
for _, case in ipairs({
  { ff = 'unix', keys = '2GVj:QuillvaneWrite<CR>',
    want = '<html>\n<% \nResponse.Write("<p class=""a"">Hi ""you""</p>" & vbcrlf) \n'
      .. 'Response.Write("<b>100%</b>") \n%>\n</html>\n' },
  { ff = 'dos', keys = '2GVj:QuillvaneWrite<CR>',
    want = '<html>\r\n<% \r\nResponse.Write("<p class=""a"">Hi ""you""</p>" & vbcrlf) \r\n'
      .. 'Response.Write("<b>100%</b>") \r\n%>\r\n</html>\r\n' },
  { ff = 'unix', keys = '3GV:QuillvaneString sPage<CR>',
    want = '<html>\n<p class="a">Hi "you"</p>\n<% \nDim sPage : sPage = "" \n sPage = " <b>100%</b>" \n%>\n</html>\n' },
}) do
  local e = eol[case.ff]
  local path = t.edit('<html>' .. e .. '<p class="a">Hi "you"</p>' .. e .. '<b>100%</b>' .. e .. '</html>' .. e, case.ff)
  t.type(case.keys)
  t.equal(t.saved(path), case.want, case.ff .. ' ' .. case.keys)
end

-- Each command in each line end against quillvane-cli itself, then the way
-- back of what the forward commands wrote gives the lines back (a string
-- variable's value with the space the string method starts it with).
local page = {
  '<table width="100%">',
  '\t<tr><td>"quoted" & <%= not code %></td></tr>',
  '<script>var s = "%>";</script>',
  'caf\195\169 \255',
}
for _, ff in ipairs({ 'unix', 'dos' }) do
  for _, command in ipairs({
    { ':QuillvaneWrite<CR>', '-m write', '' },
    { ':QuillvaneString<CR>', '-m string', ' ' },
    { ':QuillvaneString sOut<CR>', '-m string -n sOut', ' ' },
  }) do
    local e = eol[ff]
    local selected = table.concat(page, e) .. e
    local path = t.edit('first' .. e .. selected .. 'last' .. e, ff)
    t.type('2GV3j' .. command[1])
    local code = t.cli(selected, command[2])
    t.equal(t.saved(path), 'first' .. e .. with_eol(code, ff) .. e .. 'last' .. e, ff .. ' ' .. command[1])
    -- The code now stands from line 2 to the line before "last".
    local code_end = vim.fn.line('$') - 1
    t.type('2GV' .. code_end .. 'G:QuillvaneReverse' .. (command[2]:find('-n') and ' sOut' or '') .. '<CR>')
    t.equal(t.saved(path), 'first' .. e .. command[3] .. selected .. 'last' .. e, ff .. ' the way back of ' .. command[1])
  end
end

-- The way back of hand-written code: a loop in a page, and code that writes
-- CR LF into a unix buffer (lines of the buffer's own line end). The line
-- end after the closing %> is the page's text, written too.
for _, case in ipairs({
  { ff = 'unix', lines = '<ul>\n<% For i = 1 To 2 %>\n<li><%= i %></li>\n<% Next %>\n</ul>\n',
    want = '<ul>\n\n<li>1</li>\n\n<li>2</li>\n\n</ul>\n' },
  { ff = 'dos', lines = '<ul>\r\n<% For i = 1 To 2 %>\r\n<li><%= i %></li>\r\n<% Next %>\r\n</ul>\r\n',
    want = '<ul>\r\n\r\n<li>1</li>\r\n\r\n<li>2</li>\r\n\r\n</ul>\r\n' },
  { ff = 'unix', lines = '<%\nDim s : s = "a" & vbCrLf & "b"\nResponse.Write s & vbCrLf\n%>\n',
    want = 'a\nb\n\n' },
  { ff = 'unix', lines = '<% Response.Write "a" & vbCrLf & "b" %>\n', want = 'a\nb\n' },
}) do
  local path = t.edit(case.lines, case.ff)
  t.type(':%QuillvaneReverse<CR>')
  t.equal(t.saved(path), case.want, case.ff .. ' the way back of ' .. vim.inspect(case.lines))
  t.equal(t.messages(), '', 'no message after a way back that reads')
end

-- With no range: the current line.
local path = t.edit('a\n<i>b</i>\nc\n', 'unix')
t.type('2G:QuillvaneWrite<CR>')
t.equal(t.saved(path), 'a\n<% \nResponse.Write("<i>b</i>") \n%>\nc\n', 'the current line')

t.finish()
