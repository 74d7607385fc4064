'use strict';
// A chart of one quantity from /api/history, in the console's units with
// the unit on the value axis: the server reduces a range wider than the
// chart, keeping each pixel column's lowest and highest value. Drag to zoom (the zoomed range is read again at full detail),
// shift-drag to pan, double-click to go back to the chosen range.
(function () {
  const day = 24 * 3600 * 1000;
  const field = document.getElementById('field');
  const chartElement = document.getElementById('chart');
  const rangeText = document.getElementById('range');
  const valueText = document.getElementById('value');
  let chart = null;
  let chosen = null; // the range of the buttons or the inputs
  let loading = 0;
  let unit = ''; // of the values shown, in the console's units as the window shows them

  function label() {
    return field.options[field.selectedIndex].text;
  }

  function pointsWanted() {
    return Math.min(20000, Math.max(4, 4 * Math.round(chartElement.clientWidth || 800)));
  }

  function localInput(date) {
    const shifted = new Date(date.getTime() - date.getTimezoneOffset() * 60000);
    return shifted.toISOString().slice(0, 16);
  }

  function showRange(from, to) {
    const language = document.documentElement.lang;
    rangeText.textContent = from.toLocaleString(language) + ' – ' + to.toLocaleString(language);
  }

  // Reads [from, to] with a margin of the same width on each side, so that
  // panning finds data, and shows [from, to].
  function load(from, to, margin) {
    const width = to.getTime() - from.getTime();
    const start = new Date(from.getTime() - (margin ? width : 0));
    const end = new Date(to.getTime() + (margin ? width : 0));
    const points = pointsWanted() * (margin ? 3 : 1);
    const url = '/api/history?units=shown&fields=' + encodeURIComponent(field.value)
      + '&from=' + encodeURIComponent(start.toISOString()) + '&to=' + encodeURIComponent(end.toISOString())
      + '&points=' + Math.min(points, 20000);
    const request = ++loading;
    return fetch(url, { cache: 'no-store' })
      .then((response) => response.json())
      .then((answer) => {
        if (request !== loading || !answer.Rows) return;
        const rows = answer.Rows.map((row) => [new Date(row[0]), row[1]]);
        unit = answer.Units[0];
        const options = { file: rows.length ? rows : [[from, null], [to, null]], labels: ['Time', label()],
          dateWindow: margin ? [from.getTime(), to.getTime()] : null, ylabel: unit };
        if (chart === null) {
          chart = new Dygraph(chartElement, options.file, {
            labels: options.labels, dateWindow: options.dateWindow, ylabel: options.ylabel, connectSeparatedPoints: true,
            zoomCallback: zoomed, highlightCallback: highlighted, unhighlightCallback: () => { valueText.textContent = ''; },
          });
        } else {
          chart.updateOptions(options);
        }
        showRange(from, to);
      });
  }

  function highlighted(event, x, points) {
    const point = points.find((candidate) => candidate.yval !== null && !Number.isNaN(candidate.yval));
    valueText.textContent = point
      ? new Date(x).toLocaleString(document.documentElement.lang) + ': ' + point.yval + (unit ? ' ' + unit : '') : '';
  }

  function zoomed(minX, maxX) {
    if (!chart.isZoomed('x')) {
      load(chosen.from, chosen.to, false);
      return;
    }
    load(new Date(minX), new Date(maxX), true);
  }

  function choose(from, to) {
    chosen = { from: from, to: to };
    document.getElementById('from').value = localInput(from);
    document.getElementById('to').value = localInput(to);
    return load(from, to, false);
  }

  for (const button of document.querySelectorAll('button[data-days]')) {
    button.addEventListener('click', () => {
      const to = new Date();
      choose(new Date(to.getTime() - Number(button.dataset.days) * day), to);
    });
  }
  document.getElementById('show').addEventListener('click', () => {
    const from = new Date(document.getElementById('from').value);
    const to = new Date(document.getElementById('to').value);
    if (from < to) choose(from, to);
  });
  field.addEventListener('change', () => load(chosen.from, chosen.to, false));

  // dygraphs' own legend writes style attributes, which the pages' policy
  // refuses; the value under the pointer is shown in #value instead.
  Dygraph.PLUGINS = Dygraph.PLUGINS.filter((plugin) => plugin !== Dygraph.Plugins.Legend);

  const now = new Date();
  choose(new Date(now.getTime() - day), now);
})();
