#include "splash/Splash.h"
void PlaySplash(ProgramState&) {}
