-- SPDX-License-Identifier: GPL-3.0-or-later
-- Runs a program with bytes on its standard input and waits for it, keeping
-- its standard output and standard error apart and byte for byte (no shell,
-- no line splitting).
local uv = vim.loop

local M = {}

-- Returns { code = exit status, stdout = bytes, stderr = bytes }, or nil and
-- why the program could not be started.
function M.run(program, args, input)
  local stdin, stdout, stderr = uv.new_pipe(false), uv.new_pipe(false), uv.new_pipe(false)
  local out, err = {}, {}
  local code, open = nil, 2
  local handle, why
  handle, why = uv.spawn(program, { args = args, stdio = { stdin, stdout, stderr } }, function(status)
    code = status
    handle:close()
  end)
  if not handle then
    for _, pipe in ipairs({ stdin, stdout, stderr }) do
      pipe:close()
    end
    return nil, why
  end
  local function reader(into, pipe)
    return function(read_error, chunk)
      if chunk then
        into[#into + 1] = chunk
      elseif read_error or chunk == nil then
        pipe:close()
        open = open - 1
      end
    end
  end
  stdout:read_start(reader(out, stdout))
  stderr:read_start(reader(err, stderr))
  stdin:write(input)
  stdin:shutdown(function()
    stdin:close()
  end)
  -- The program ends by itself: quillvane-cli reads its input to the end and
  -- never waits on a terminal without one. The wait has no time bound.
  local done = vim.wait(2 ^ 31 - 1, function()
    return code ~= nil and open == 0
  end, 10)
  if not done then  -- interrupted (CTRL-C)
    if code == nil then
      handle:kill('sigterm')
    end
    return nil, 'interrupted'
  end
  return { code = code, stdout = table.concat(out), stderr = table.concat(err) }
end

return M
