#include "widgets/ErrorWords.h"

#include <cerrno>

#include "text/Cp866.h"

std::string FileErrorInWords(int error) {
  switch (error) {
    case EIO:
      return "ошибка ввода-вывода"_cp866;
    case EMFILE:
    case ENFILE:
      return "слишком много открытых файлов"_cp866;
    default:
      return "ошибка "_cp866 + std::to_string(error);
  }
}
