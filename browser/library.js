// Emscripten library functions the page answers itself (linked with --js-library).
mergeInto(LibraryManager.library, {
  // SDL sizes the canvas by this ratio; the page caps it (glue.js).
  emscripten_get_device_pixel_ratio: function () { return halvesPixelRatio(); },
});
