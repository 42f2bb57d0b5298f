// The preview's drawing arithmetic, kept apart from the canvas: a long signal is drawn as the
// least and greatest sample under each pixel column, so a repaint costs the width, not the length.

// {min, max} per column of samples[start, start + columns·perColumn), perColumn samples each (a
// fraction when zoomed in past one sample a column); a column past the end is left out.
export function columnExtremes(samples, start, perColumn, columns) {
  const min = [];
  const max = [];
  for (let column = 0; column < columns; ++column) {
    const from = Math.floor(start + column * perColumn);
    const to = Math.max(from + 1, Math.floor(start + (column + 1) * perColumn));
    if (from >= samples.length) {
      break;
    }
    let low = Infinity;
    let high = -Infinity;
    for (let i = from; i < Math.min(to, samples.length); ++i) {
      low = Math.min(low, samples[i]);
      high = Math.max(high, samples[i]);
    }
    min.push(low);
    max.push(high);
  }
  return { min, max };
}

// decoded − input, sample by sample, and the largest magnitude of it (at least 1, so the lane's
// scale is never zero).
export function difference(input, decoded) {
  const values = new Int16Array(input.length);
  let largest = 1;
  for (let i = 0; i < input.length; ++i) {
    values[i] = decoded[i] - input[i];
    largest = Math.max(largest, Math.abs(values[i]));
  }
  return { values, largest };
}

// What part of the clip the lanes show: `perColumn` samples a pixel column from `start`.
export class View {
  constructor(length, columns) {
    this.length = length;
    this.columns = columns;
    this.perColumn = Math.max(length / columns, 1 / 16);
    this.start = 0;
  }

  // The whole clip in the width: the most a view shows.
  get widest() {
    return Math.max(this.length / this.columns, 1 / 16);
  }

  get visible() {
    return this.perColumn * this.columns;
  }

  // Zooms by `factor` (below 1: in) about the sample under column `column`.
  zoom(factor, column = this.columns / 2) {
    const anchor = this.start + column * this.perColumn;
    this.perColumn = Math.min(this.widest, Math.max(1 / 16, this.perColumn * factor));
    this.scrollTo(anchor - column * this.perColumn);
  }

  // Zooms by `factor` keeping `sample` where it is on screen, or in the middle when it was off it:
  // the zoom buttons and keys zoom about the selection, not the view's middle.
  zoomAbout(factor, sample) {
    let column = this.columnOf(sample);
    if (column < 0 || column > this.columns) {
      this.scrollTo(sample - this.visible / 2);
      column = this.columnOf(sample);
    }
    this.zoom(factor, column);
  }

  // Scrolls as little as needed to bring `sample` into view.
  reveal(sample) {
    if (sample < this.start) {
      this.scrollTo(sample);
    } else if (sample > this.start + this.visible) {
      this.scrollTo(sample - this.visible);
    }
  }

  scrollTo(start) {
    this.start = Math.max(0, Math.min(start, this.length - this.visible));
  }

  sampleAt(column) {
    return Math.max(0, Math.min(this.length, Math.round(this.start + column * this.perColumn)));
  }

  columnOf(sample) {
    return (sample - this.start) / this.perColumn;
  }
}

// The figure a table cell or the selection shows: "41.3 dB", or the text for no error at all.
export function decibels(value, noError) {
  return Number.isFinite(value) ? `${value.toFixed(1)} dB` : noError;
}

// The keyboard's selection on the lanes: a cursor that the arrows move by a fiftieth of what is
// shown (Home and End to the ends), and with Shift a selection from where the cursor was when
// Shift began (`anchor`). Returns the new {cursor, anchor, selection}, or null for a key it does
// not handle.
export function selectionAfterKey({ cursor, anchor, selection }, key, shift, view) {
  const step = Math.max(1, Math.round(view.visible / 50));
  const moved = {
    ArrowLeft: cursor - step,
    ArrowRight: cursor + step,
    Home: 0,
    End: view.length,
  }[key];
  if (moved === undefined) {
    return null;
  }
  const next = Math.max(0, Math.min(view.length, moved));
  if (!shift) {
    return { cursor: next, anchor: null, selection: null };
  }
  const from = anchor ?? cursor;
  return {
    cursor: next,
    anchor: from,
    selection: next === from ? null : [Math.min(from, next), Math.max(from, next)],
  };
}
