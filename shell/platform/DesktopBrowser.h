// The desktop's default web browser, started on its own start page.
#pragma once

// Starts the browser that the desktop opens web links with, without an address, as xdg-open
// picks it: the handler of http links, else the first program of the BROWSER variable.
// False when the desktop names no browser; a start that fails goes unnoticed.
bool StartDefaultBrowser();
