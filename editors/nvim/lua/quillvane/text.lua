-- SPDX-License-Identifier: GPL-3.0-or-later
-- Buffer lines to the bytes a file of them holds, and bytes back to lines,
-- with the buffer's line end ('fileformat').
local M = {}

local line_ends = { unix = '\n', dos = '\r\n', mac = '\r' }

function M.line_end(fileformat)
  return line_ends[fileformat] or '\n'
end

-- The lines as the file holds them: each with its line end.
function M.join(lines, fileformat)
  local eol = M.line_end(fileformat)
  return table.concat(lines, eol) .. eol
end

-- The bytes as lines of a buffer with this 'fileformat'. Every CR LF and LF
-- ends a line (and, in a 'mac' buffer, every CR), so that the buffer writes
-- its own line end after each; a CR elsewhere stays in its line. One line
-- end at the very end is the last line's own, not an empty line after it.
function M.split(bytes, fileformat)
  local lines = {}
  local line_start, at = 1, 1
  while true do
    local found = bytes:find('[\r\n]', at)
    if not found then
      break
    end
    local after = found + 1
    local ends = true
    if bytes:sub(found, found) == '\r' then
      if bytes:sub(after, after) == '\n' then
        after = after + 1
      else
        ends = fileformat == 'mac'
      end
    end
    if ends then
      lines[#lines + 1] = bytes:sub(line_start, found - 1)
      line_start = after
    end
    at = after
  end
  if line_start <= #bytes then
    lines[#lines + 1] = bytes:sub(line_start)
  end
  return lines
end

return M
