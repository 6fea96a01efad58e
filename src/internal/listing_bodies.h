// The bodies of the automation listing window and log file, which their journalled calls run.
#pragma once

namespace Zanth::Automation::Listing {

int Open();
int Close();
int CloseWindow();
int WriteLine(const char* msg);
int WriteFullline(const char* msg);
int GetIsOpen(bool* isOpen);
int SelectDevice(int deviceType, const char* fileName);
int GetDevice(int* deviceType);

int LogWrite(const char* s);
int LogWriteLine(const char* s);
int LogGetFileName(char** name);
int LogGetContents(char** log);

}  // namespace Zanth::Automation::Listing
