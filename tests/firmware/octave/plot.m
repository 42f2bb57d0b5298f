function plot(varargin)
  % Stands in for Octave's plot while the exported scripts are checked: keeps the arguments of
  % every call instead of drawing.
  global recorded_plot_calls
  recorded_plot_calls{end + 1} = varargin;
end
