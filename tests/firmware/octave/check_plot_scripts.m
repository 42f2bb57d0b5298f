function check_plot_scripts(folder)
  % Runs every plot script in folder and checks its t, y and plot call against the values of
  % the header of the same name. Stops with an error, and so Octave with status 1, at the first
  % script that differs.
  scripts = dir(fullfile(folder, '*.m'));
  if isempty(scripts)
    fail(folder, 'no plot scripts');
  end
  for k = 1:numel(scripts)
    [~, name] = fileparts(scripts(k).name);
    expected = header_values(fullfile(folder, [name '.h']));
    [t, y, calls] = run_script(fullfile(folder, scripts(k).name));
    if ~isequal(t, 0:numel(expected) - 1)
      fail(name, 't is not 0 to the count less one');
    end
    if ~isequal(y(:)', expected)
      fail(name, 'y does not hold the values of the header');
    end
    if numel(calls) ~= 1 || ~isequal(calls{1}, {t, y, 'r'})
      fail(name, 'plot is not called once with t, y and ''r''');
    end
    printf('%s: t and y hold the %d exported values\n', name, numel(expected));
  end
end

function [t, y, calls] = run_script(file)
  global recorded_plot_calls
  recorded_plot_calls = {};
  run(file);
  calls = recorded_plot_calls;
end

function values = header_values(file)
  text = fileread(file);
  body = text(strfind(text, '[]={'):end);
  digits = regexp(body, '0x([0-9a-f]{2})', 'tokens');
  values = cellfun(@(token) hex2dec(token{1}), digits);
  values = reshape(values, 1, []);
end

function fail(name, reason)
  error('check_plot_scripts:differs', '%s: %s', name, reason);
end
