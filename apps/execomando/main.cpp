// Execomando: o lançador do executor de comandos SQL.
#include "comum/janela/dialogos.h"
#include "comum/janela/traducao.h"
#include "launcher/argumentos.h"
#include "launcher/janela/pacotes_executor.h"
#include "launcher/sequencia.h"
#include "plataforma/pastas.h"

#include <QApplication>

#include <iostream>

int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  CarregarTraducoesQt(app);
  std::vector<std::string> argumentos;
  for (const QString& a : QCoreApplication::arguments().mid(1))
    argumentos.push_back(a.toStdString());
  try {
    PacotesExecutorQt pacotes(argumentos, PastaDaConfiguracao(), PastaDeTrabalho(), std::cout, std::cerr);
    return ExecutarExecomando(pacotes);
  } catch (const std::exception& e) {
    // O relato de um erro que nenhuma etapa tratou: na tela, se há alguém diante dela.
    std::cerr << e.what() << std::endl;
    if (!TemChave(argumentos, kChaveAutomatico))
      Dialogos::Mensagem(nullptr, QString::fromStdString(e.what()), Icone::Erro);
    return 1;
  }
}
