// The limit page's side of bench/WebLimit.cpp: puts its one frame on the page's canvas and tells the page.
//
// Linked into the limit as its JavaScript library (bench/web.cmake). The frame is taken out of
// the program's memory and put on the canvas the way the web backend's page side does it
// (platform/web/PageLibrary.js: a copy into an ImageData, then putImageData); the page's hook
// `limitPage.firstFrame` is called once it is there.
mergeInto(LibraryManager.library, {
  bench_web_limit_show: function(width, height, rgba) {
    var canvas = document.querySelector('canvas');
    canvas.width = width;
    canvas.height = height;
    var pixels = new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4));
    canvas.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
    var hooks = Module['limitPage'];
    if (hooks && hooks.firstFrame) hooks.firstFrame();
  },
});
