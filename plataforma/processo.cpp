/*
 * Turns a pending interrupt request into an ErroInterrompido exception.
 */
#include "plataforma/processo.h"

void VerificarInterrupcao()
{
  if (InterrupcaoPedida())
    throw ErroInterrompido();
}
