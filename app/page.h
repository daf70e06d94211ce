// page.h -- the program in a browser page (page.cpp, only in the browser build).
#pragma once

// Hands the frames to the browser's animation callback and returns; the page goes on
// calling them until the game quits.
void run_in_page();
