-- SPDX-License-Identifier: GPL-3.0-or-later
-- The conversion cases (tests/cases) through the plugin: each input put into
-- a buffer as lines (CR LF lines in a dos buffer, else LF lines in a unix
-- one), each option set the command line can say given to the plugin, the
-- command typed on the whole buffer. Where the buffer's bytes are the case's
-- input, the buffer then holds the case's output in its line ends; where
-- they are not (the input does not end with a line end), quillvane-cli's
-- output for the buffer's bytes. A stop leaves the buffer as it was, with
-- quillvane-cli's own words.
local t = dofile(os.getenv('QUILLVANE_TEST_DIR') .. '/harness.lua')
local text = require('quillvane.text')
local quillvane = require('quillvane')

local function unescape(line)
  return (line:gsub('\\(x?)(%x?%x?)', function(x, hex)
    return x == 'x' and string.char(tonumber(hex, 16)) or nil
  end):gsub('\\(.)', { r = '\r', n = '\n', t = '\t', ['\\'] = '\\' }))
end

-- { input = bytes, runs = { { words = '...', output = bytes or nil } } }
local function read_case(path)
  local case, group, part = { input = '', runs = {} }, {}, 'header'
  for line in (t.read_file(path) .. '\n'):gmatch('(.-)\n') do
    if part == 'header' then
      if line == 'input:' then
        part = 'input'
      end
    elseif line == 'with:' or line:sub(1, 6) == 'with: ' then
      if part ~= 'with' then
        group = {}
      end
      local run = { words = line:sub(7) }
      table.insert(group, run)
      table.insert(case.runs, run)
      part = 'with'
    elseif part == 'input' then
      case.input = case.input .. unescape(line)
    elseif part == 'with' and line == 'output:' then
      part = 'output'
      for _, run in ipairs(group) do
        run.output = ''
      end
    elseif part == 'with' then
      part = 'stop'
    elseif part == 'output' then
      for _, run in ipairs(group) do
        run.output = run.output .. unescape(line)
      end
    end
  end
  return case
end

-- The plugin's options, the command and quillvane-cli's arguments for the
-- words of a `with:` line; nil for a word the command line cannot say.
local function option_set(words)
  local options, command, args = {}, 'QuillvaneString', { '-m', 'string' }
  for word in words:gmatch('%S+') do
    local key, value = word:match('^([%w-]+)=?(.*)$')
    if key == 'write' then
      command, args[2] = 'QuillvaneWrite', 'write'
    elseif key == 'name' then
      options.name = unescape(value)
      vim.list_extend(args, { '-n', options.name })
    elseif key == 'width' then
      options.width = tonumber(value)
      vim.list_extend(args, { '-w', value })
    elseif key == 'strip' then
      options.strip = true
      table.insert(args, '-s')
    elseif key == 'no-delimiters' then
      options.delimiters = false
      table.insert(args, '--no-delimiters')
    elseif key ~= 'string' then
      return nil
    end
  end
  return options, command, args
end

local function cli(input, args)
  local dir = t.work
  t.write_file(dir .. '/case_in', input)
  local quoted = vim.tbl_map(vim.fn.shellescape, args)
  local status = os.execute('quillvane-cli ' .. table.concat(quoted, ' ') .. ' <' .. dir .. '/case_in >'
    .. dir .. '/case_out 2>' .. dir .. '/case_err')
  return t.read_file(dir .. '/case_out'), t.read_file(dir .. '/case_err'), status == 0 or status == true
end

local exact, through_cli, skipped = 0, 0, 0
for _, path in ipairs(vim.fn.globpath(os.getenv('QUILLVANE_TEST_DIR') .. '/../cases', '*/*.case', false, true)) do
  local case = read_case(path)
  local ff = case.input:find('\r\n', 1, true) and 'dos' or 'unix'
  local eol = text.line_end(ff)
  local lines = vim.split(case.input, eol, { plain = true })
  if lines[#lines] == '' then
    table.remove(lines)
  end
  -- A lone LF in a dos buffer, or a NUL, is no line's byte.
  local representable = not case.input:find('\0', 1, true)
    and not (ff == 'dos' and case.input:gsub('\r\n', ''):find('\n', 1, true))
    and #lines > 0
  for _, run in ipairs(case.runs) do
    local options, command, args = option_set(run.words)
    if not representable or not options then
      skipped = skipped + 1
    else
      local name = vim.fn.fnamemodify(path, ':t') .. ' with: ' .. run.words
      quillvane.setup(options)
      vim.cmd('enew!')
      vim.bo.fileformat = ff
      vim.api.nvim_buf_set_lines(0, 0, -1, true, lines)
      vim.bo.modified = false
      vim.cmd('messages clear')
      local bytes = text.join(lines, ff)
      t.type(':%' .. command .. '<CR>')
      local want_out, want_err, converted = run.output, nil, run.output ~= nil
      if bytes == case.input then
        exact = exact + 1
      else
        want_out, want_err, converted = cli(bytes, args)
        through_cli = through_cli + 1
      end
      local got = vim.api.nvim_buf_get_lines(0, 0, -1, true)
      if converted then
        t.equal(got, text.split(want_out, ff), name)
      else
        if not want_err then
          want_err = select(2, cli(bytes, args))
        end
        local words = 'Quillvane: ' .. want_err:gsub('^quillvane%-cli: ', ''):gsub('\n.*', '')
        t.equal(got, lines, name .. ': the buffer')
        t.check(not vim.bo.modified, name .. ': modified')
        t.check(t.messages():find(words, 1, true) ~= nil, name .. ': not "' .. words .. '" in\n' .. t.messages())
      end
    end
  end
end
io.stdout:write(string.format('\ncase runs: %d exact, %d against quillvane-cli, %d skipped\n',
  exact, through_cli, skipped))
t.check(exact > 0 and through_cli > 0, 'no case ran')
t.finish()
