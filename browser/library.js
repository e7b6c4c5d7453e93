// Emscripten library functions the page answers itself (linked with --js-library).
mergeInto(LibraryManager.library, {
  // SDL sizes the canvas by this ratio; the page caps it (index.html).
  emscripten_get_device_pixel_ratio: function () { return halvesPixelRatio(); },
  // Each size set on the canvas makes a new drawing buffer, tens of milliseconds on a slow
  // phone. SDL sets 1 x 1 first, to learn whether the page's style sizes the canvas; the page
  // says it does. A size the canvas has already (the page gave it while the code downloaded) is
  // left as it is.
  emscripten_set_canvas_element_size__deps: ['$findCanvasEventTarget'],
  emscripten_set_canvas_element_size: function (target, width, height) {
    var canvas = findCanvasEventTarget(target);
    if (!canvas) return -4;
    if (width === 1 && height === 1 && Module['canvasSizedByStyle']) return 0;
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    return 0;
  },
});
