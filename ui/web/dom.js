// The browser side of the web backend: it forwards raw DOM events to the
// program's peers and starts the program once the bundled fonts are ready.
// It decides nothing: whether an event is taken (and its default action
// stopped) is the answer of the program's one input funnel.
var TarvelonDom = {
  // Calls listener(peer, type, raw) for each of the types on the element.
  listen: function (element, peer, types) {
    types.forEach(function (type) {
      element.addEventListener(type, function (e) {
        var raw = {
          key: e.key || '',
          shift: !!e.shiftKey,
          ctrl: !!e.ctrlKey,
          alt: !!e.altKey,
          meta: !!e.metaKey,
          repeat: !!e.repeat,
          button: e.button || 0,
          pointer: e.pointerId || 0,
          wheelDelta: e.wheelDelta || 0,
          deltaY: e.deltaY || 0,
          deltaMode: e.deltaMode || 0,
          inputType: e.inputType || '',
          composing: !!e.isComposing,
          partIndex: -1,
          x: 0,
          y: 0,
          value: '',
          selStart: 0,
          selEnd: 0
        };
        if (e.clientX !== undefined) {
          var box = element.getBoundingClientRect();
          raw.x = e.clientX - box.left;
          raw.y = e.clientY - box.top;
        }
        // The part of a compound control the event is on (a list item, a tab).
        for (var n = e.target; n; n = n.parentNode) {
          if (n.dataset && n.dataset.part !== undefined) {
            raw.partIndex = Number(n.dataset.part);
            break;
          }
          if (n === element) break;
        }
        var field = e.target;
        if (field && field.tagName === 'INPUT' && field.type === 'text') {
          raw.value = field.value;
          raw.selStart = field.selectionStart;
          raw.selEnd = field.selectionEnd;
        }
        if (Module['tarvelonEvent'](peer, type, raw)) {
          e.preventDefault();
          e.stopPropagation();
        }
      });
    });
  },

  // A CSS font shorthand, for the canvas that measures text.
  canvas: null,
  measure: function (font, text) {
    if (!TarvelonDom.canvas) TarvelonDom.canvas = document.createElement('canvas');
    var context = TarvelonDom.canvas.getContext('2d');
    context.font = font;
    var m = context.measureText(text);
    return {
      width: m.width,
      ascent: m.fontBoundingBoxAscent,
      descent: m.fontBoundingBoxDescent
    };
  }
};

Module['noInitialRun'] = true;
Module['onRuntimeInitialized'] = function () {
  // Text is measured for the labels' sizes while the window is built, so the
  // program starts once the bundled faces are loaded (they are in the page:
  // nothing is fetched).
  var faces = ['11px', 'bold 11px'].map(function (size) {
    return document.fonts.load(size + ' "Tarvelon Sans"', 'Аа');
  });
  Promise.all(faces).then(
    function () { Module['callMain']([]); },
    function () { Module['callMain']([]); });
};
