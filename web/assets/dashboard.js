'use strict';
// Fills the dashboard from the live answers: each WebSocket message, or
// /api/live every 30 seconds while the WebSocket is down (every N seconds,
// at least one, for a page opened as /?poll=N).
(function () {
  const askedSeconds = Number(new URLSearchParams(location.search).get('poll'));
  const pollMilliseconds = askedSeconds >= 1 ? askedSeconds * 1000 : 30000;
  let pollTimer = null;

  function showConsole(console) {
    if (console) document.getElementById('console').textContent = console.Text;
  }

  function show(answer) {
    showConsole(answer.Console);
    if (!answer.Shown) return;
    for (const [set, values] of Object.entries(answer.Shown)) {
      for (const [field, text] of Object.entries(values)) {
        const element = document.getElementById(set + '.' + field);
        if (element) element.textContent = text;
      }
    }
    document.getElementById('time').textContent = new Date(answer.Time).toLocaleString(document.documentElement.lang);
    const direction = answer.Current && answer.Current.WindDirection;
    document.getElementById('needle').setAttribute('transform', 'rotate(' + (direction === null ? 0 : direction) + ')');
  }

  function poll() {
    fetch('/api/live', { cache: 'no-store' })
      .then((response) => response.json())
      .then(show)
      .catch(() => {});
  }

  function startPolling() {
    if (pollTimer === null) pollTimer = setInterval(poll, pollMilliseconds);
  }

  function stopPolling() {
    if (pollTimer !== null) clearInterval(pollTimer);
    pollTimer = null;
  }

  function connect() {
    const socket = new WebSocket((location.protocol === 'https:' ? 'wss://' : 'ws://') + location.host + '/ws');
    socket.onopen = stopPolling;
    socket.onmessage = (event) => show(JSON.parse(event.data));
    socket.onclose = () => {
      startPolling();
      setTimeout(connect, pollMilliseconds);
    };
  }

  poll();
  connect();
})();
