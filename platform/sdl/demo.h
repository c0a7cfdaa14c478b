#pragma once
// A stand-in application until the Bingo application takes over: it opens the
// 640x240 page, sets the caption and presents a diagonal colour ramp (pixel
// (x, y) has colour (x + y) & 255) every frame, until the window is closed.

struct Runtime;

void demo_routine(Runtime& runtime);
