#pragma once
// Base dos testes do assistente com ferramentas reais: um banco novo numa pasta de nome difícil
// e a face gravada já apontando para o gfix e o gbak do PATH.
#include "auxiliares/firebird_teste.h"
#include "auxiliares/interface_gravada.h"
#include "plataforma/processo.h"
#include "wizard/assistente.h"

#include <gtest/gtest.h>

#include <filesystem>

class BancoAssistente : public ::testing::Test
{
protected:
  // A pasta tem espaço, aspas e acento: cada caminho tem de chegar inteiro às ferramentas.
  void Preparar(const std::string& nomePasta, int linhas)
  {
    pasta_ = tmp_ / nomePasta;
    std::filesystem::create_directory(pasta_);
    banco_ = pasta_ + "/base.fdb";
    CriarBancoTeste(banco_, linhas);
    ui_.campos.gdb = banco_;
    ui_.campos.gfix = ProcurarNoPath("gfix");
    ui_.campos.gbak = ProcurarNoPath("gbak");
    ui_.campos.usuario = "SYSDBA";
    std::string senha;
    ui_.campos.senha = LerVariavelAmbiente("ISC_PASSWORD", senha) ? senha : "senha-do-teste";
  }
  std::string Em(const std::string& nome) const { return pasta_ + "/" + nome; }

  PastaTemporaria tmp_;
  std::string pasta_, banco_;
  InterfaceGravada ui_;
  Assistente assistente_{ui_};
};
