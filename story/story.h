// story.h -- story scenes and the artifact tent.
#pragma once

void inststory(int number);
void showstory();
void insttent();
void showtent();
