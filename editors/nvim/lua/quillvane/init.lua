-- SPDX-License-Identifier: GPL-3.0-or-later
-- The Quillvane plugin: a range of lines through quillvane-cli, replaced by
-- what it writes, or left as it was with quillvane-cli's message.
local process = require('quillvane.process')
local text = require('quillvane.text')

local M = {}

-- The options, with the window's defaults (see :help quillvane-options).
local defaults = {
  cli = 'quillvane-cli',  -- the program, found on PATH
  name = nil,             -- the string variable's name; nil: sHTML
  width = nil,            -- re-wrap at this many bytes; nil: keep the lines
  strip = false,          -- with width: strip tabs and spaces between tags
  delimiters = true,      -- <% and %> around the code
  yes = false,            -- convert large input without asking
}
local options = vim.deepcopy(defaults)

function M.setup(given)
  options = vim.tbl_extend('force', vim.deepcopy(defaults), given or {})
end

-- The window's size questions, asked before quillvane-cli runs, in
-- Neovim's dialog; over the last size quillvane-cli refuses, so nothing is
-- asked. The dialog's default is No: with no user interface attached
-- (nvim --headless) confirm() answers with it, as quillvane-cli answers No
-- with no terminal to ask on. The option yes answers Yes without asking.
local ask_above, ask_again_above, refuse_above = 100000, 250000, 500000
local ask_text = 'The HTML code contains more than 100,000 characters.\n'
  .. 'Processing may take some time, do you want to continue processing?'
local ask_again_text = 'The HTML code contains more than 250,000 characters.\n'
  .. 'Processing may be extremely long, are you sure you want to continue?'

local function say(message, group)
  vim.api.nvim_echo({ { 'Quillvane: ' .. message, group } }, true, {})
end

local function arguments(how, name)
  local args = {}
  local function add(...)
    vim.list_extend(args, { ... })
  end
  if how == 'reverse' then
    add('--reverse')
    if name then
      add('--name', name)
    end
    return args
  end
  add('--method', how)
  name = name or options.name
  if name then
    add('--name', name)
  end
  if options.width then
    add('--width', tostring(options.width))
    if options.strip then
      add('--strip')
    end
  end
  if not options.delimiters then
    add('--no-delimiters')
  end
  return args
end

-- Asks the size question the input's size brings, if any: true to go on.
local function size_answered(input)
  local n = #input
  if n <= ask_above or n > refuse_above then
    return true
  end
  if options.yes then
    return true
  end
  local question = n > ask_again_above and ask_again_text or ask_text
  return vim.fn.confirm(question, '&Yes\n&No', 2, 'Question') == 1
end

-- quillvane-cli's message, its own name taken off, and a refusal of the way
-- back placed at the buffer's line: its line counts from the range's first.
local function message_of(stderr, first_line)
  -- (A usage error's hint to see --help is about the command line, not here.)
  local message = stderr:gsub('^quillvane%-cli: ', ''):gsub("\n?Try 'quillvane%-cli %-%-help'%.", '')
  message = message:gsub('%s+$', '')
  local line, rest = message:match('^line (%d+)(, column .*)$')
  if line then
    return 'line ' .. (first_line + tonumber(line) - 1) .. rest
  end
  return message
end

-- Runs `how` ('write', 'string' or 'reverse') on the lines first..last (1-based)
-- of the current buffer; `name` is the string variable's name, if given.
function M.run(how, first, last, name)
  local buffer = vim.api.nvim_get_current_buf()
  if not vim.bo[buffer].modifiable then
    say("the buffer cannot be changed ('modifiable' is off)", 'ErrorMsg')
    return
  end
  local fileformat = vim.bo[buffer].fileformat
  local input = text.join(vim.api.nvim_buf_get_lines(buffer, first - 1, last, true), fileformat)
  local args = arguments(how, name)
  if how ~= 'reverse' then
    if not size_answered(input) then
      say('nothing converted', 'WarningMsg')
      return
    end
    if #input > ask_above then
      table.insert(args, '--yes')
    end
  end
  local result, why = process.run(options.cli, args, input)
  if not result then
    say('cannot run ' .. options.cli .. ': ' .. tostring(why), 'ErrorMsg')
    return
  end
  if result.code ~= 0 then
    local message = message_of(result.stderr, first)
    say(message ~= '' and message or (options.cli .. ' ended with status ' .. result.code), 'ErrorMsg')
    return
  end
  vim.api.nvim_buf_set_lines(buffer, first - 1, last, true, text.split(result.stdout, fileformat))
end

return M
