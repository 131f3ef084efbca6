#include "shell/Window.h"
#include "main.moc"
