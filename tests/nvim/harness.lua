-- SPDX-License-Identifier: GPL-3.0-or-later
-- What the plugin's tests share: a buffer made from bytes as a file holds
-- them, keys typed as a user types them, the file read back from disk.
local M = {}

M.work = os.getenv('QUILLVANE_TEST_WORK')
local failures = 0

function M.check(ok, what)
  if not ok then
    failures = failures + 1
    io.stderr:write('FAIL: ' .. what .. '\n')
  end
end

function M.equal(got, want, what)
  M.check(vim.deep_equal(got, want), what .. '\n  got:  ' .. vim.inspect(got) .. '\n  want: ' .. vim.inspect(want))
end

function M.write_file(path, bytes)
  local f = assert(io.open(path, 'wb'))
  f:write(bytes)
  f:close()
end

function M.read_file(path)
  local f = assert(io.open(path, 'rb'))
  local bytes = f:read('a')
  f:close()
  return bytes
end

-- Edits a new file holding `bytes`, read with 'fileformat' `fileformat`.
local count = 0
function M.edit(bytes, fileformat)
  count = count + 1
  local path = M.work .. '/file' .. count .. '.txt'
  M.write_file(path, bytes)
  vim.cmd('silent edit! ++ff=' .. fileformat .. ' ' .. vim.fn.fnameescape(path))
  vim.cmd('messages clear')
  return path
end

-- Types `keys` in Normal mode (termcodes such as <CR> and <Esc> replaced).
function M.type(keys)
  vim.api.nvim_feedkeys(vim.api.nvim_replace_termcodes(keys, true, false, true), 'x', false)
end

-- The file as :write puts it on disk.
function M.saved(path)
  vim.cmd('silent write')
  return M.read_file(path)
end

-- The messages shown since the buffer was opened.
function M.messages()
  return vim.fn.execute('messages')
end

-- What quillvane-cli writes for `input` with `args`.
function M.cli(input, args)
  local path = M.work .. '/cli_input'
  M.write_file(path, input)
  local out = vim.fn.system('quillvane-cli ' .. args .. ' <' .. vim.fn.shellescape(path) .. ' 2>/dev/null')
  return out, vim.v.shell_error
end

function M.finish()
  if failures > 0 then
    io.stderr:write(failures .. ' check(s) failed\n')
    vim.cmd('cq')
  end
  vim.cmd('qa!')
end

return M
