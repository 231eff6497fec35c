// The offline copy: every file of this build is kept in a cache named after the build, and the page is
// served from it, so the game starts without a network after the first visit. A new build has a new
// name (the version below changes with any file); it fills its cache when the browser finds it, takes
// over at once and deletes the old caches, so the next visit plays the new build.
"use strict";
const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "frontline-" + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("frontline-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request))));
});
