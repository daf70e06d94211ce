// story.h -- story scenes and the artifact tent.
#pragma once

void deletestorystuff_dynamic();
void inststory(int number);
void showstory();

void loadartifacts();
void deletetentstuff_dynamic();
void insttent();
void showtent();
